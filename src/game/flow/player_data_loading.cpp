/*
 * Turns the progress record into text and back, and guards the file it lives in. Loading reads the
 * text, checks it in FromText and falls back to a new record on failure, after KeepAside has tried
 * to move the refused file away. Where the file has to stay, mustNotSave tells the caller that a
 * later save would replace it. Both conversions need the record type registered first, so they
 * call RegisterTypes themselves.
 */
#include "game/flow/player_data_loading.h"

#include <exception>
#include <stdexcept>
#include <typeindex>

#include "engine/core/log.h"
#include "persistence/persistence.h"
#include "persistence/type_registry.h"

namespace Game::Managers {
namespace {

const char* const kAsideSuffix = "unreadable";

// Moves a progress file that was not loaded out of the way of the next save. False when it
// stays in place; the message says where it went or why it did not.
bool KeepAside(const std::filesystem::path& path, const std::string& what) {
    // Only a file error is handled here; on success the path is free, so the next save cannot
    // replace the old data.
    try {
        const std::filesystem::path kept = Engine::Files::MoveAside(path, kAsideSuffix);
        Engine::Log::ErrorF("the saved progress '{}' {}; it was kept as '{}' and a new record is used",
                            path.string(), what, kept.string());
        return true;
    } catch (const Engine::FileError& moveError) {
        Engine::Log::ErrorF(
            "the saved progress '{}' {}; it could not be moved aside ({}), so it is left as it is, a "
            "new record is used and the progress of this run is not saved",
            path.string(), what, moveError.what());
        return false;
    }
}

}  // namespace

bool PlayerDataLoading::RegisterTypes() {
    auto& registry = PersistenceSystem::Core::TypeRegistry::Global();
    // Looking up the type before testing the seal matters: a type registered in time still gives
    // true after the list is sealed, so repeated calls are harmless.
    if (registry.Find(typeid(PlayerData)))
        return true;
    if (registry.IsSealed())
        return false;
    registry.Class<PlayerData>("PlayerData", "Game.Managers")
        .Field("Money", &PlayerData::Money)
        .Field("Level", &PlayerData::Level)
        .Field("NearMissCount", &PlayerData::NearMissCount);
    return true;
}

std::string PlayerDataLoading::ToText(const PlayerData& data) {
    if (!RegisterTypes())
        throw std::runtime_error("PlayerData is not registered with the persistence type list");
    return PersistenceSystem::Core::Persistence::SerializeToString(data);
}

PlayerData PlayerDataLoading::FromText(const std::string& text) {
    if (!RegisterTypes())
        throw std::runtime_error("PlayerData is not registered with the persistence type list");
    // The reader fills absent members with defaults, so a cut-off file would load as a record
    // with the rest of its values reset; a record must carry every field to count as one.
    {
        // The text is parsed twice: this tree only proves that the fields are there, and the
        // reader below builds the record. The entry may be the root itself or a child of it.
        auto tree = PersistenceSystem::Core::Persistence::ReadObjectFromString(text);
        const PersistenceSystem::Core::PersistentNode* record = nullptr;
        if (tree)
            record = tree->RootNode().Name() == "PlayerData" ? &tree->RootNode()
                                                             : tree->RootNode().GetNode("PlayerData");
        if (!record)
            throw std::runtime_error("the text holds no PlayerData entry");
        // A text that ends after Level, for example, throws here for NearMissCount instead of
        // loading with that count at 0. These names must match the ones given in RegisterTypes.
        for (const char* field : {"Money", "Level", "NearMissCount"}) {
            const auto* node = record->GetNode(field);
            if (!node || !node->RawData())
                throw std::runtime_error(std::string("the field '") + field + "' is missing");
        }
    }
    auto reader = PersistenceSystem::Core::Persistence::DeserializeFromString(text);
    std::unique_ptr<PlayerData> data = reader ? reader->TakeRootObject<PlayerData>() : nullptr;
    if (!data)
        throw std::runtime_error("the text does not hold a PlayerData");
    return *data;
}

std::filesystem::path PlayerDataLoading::DataSavePath(const Engine::DataDirectory& dir) {
    return dir.File("local.data");
}

PlayerData PlayerDataLoading::LoadPlayerData(const Engine::DataDirectory& dir) {
    // The flag is dropped here, so a caller that means to save later needs the other overload.
    bool mustNotSave = false;
    return LoadPlayerData(dir, mustNotSave);
}

PlayerData PlayerDataLoading::LoadPlayerData(const Engine::DataDirectory& dir, bool& mustNotSave) {
    mustNotSave = false;
    // Nothing can be overwritten without a directory, so mustNotSave stays false; SavePlayerData
    // treats the same case as a success.
    if (dir.Path().empty()) {
        Engine::Log::Warning("no data directory is set: progress starts new and is not saved");
        return PlayerData{};
    }
    const std::filesystem::path path = DataSavePath(dir);
    if (!RegisterTypes()) {
        // The file may well be a valid record: it stays untouched, and nothing is saved over it.
        mustNotSave = true;
        Engine::Log::ErrorF(
            "the saved progress '{}' is left as it is: PlayerData was not registered with the "
            "persistence type list before its first use (PlayerDataLoading::RegisterTypes belongs "
            "at program start); a new record is used and the progress of this run is not saved",
            path.string());
        return PlayerData{};
    }
    std::optional<std::string> text;
    try {
        text = Engine::Files::ReadRegularText(path, kMaxFileBytes);
    } catch (const Engine::FileError& e) {
        // The flag is the inverse of KeepAside: a moved file gives false and saving may go on, a
        // file left in place gives true.
        mustNotSave = !KeepAside(path, std::string("cannot be read (") + e.what() + ")");
        return PlayerData{};
    }
    // No text and no error means there is no saved file yet, so a new record is returned without a
    // log entry.
    if (!text)
        return PlayerData{};
    Engine::Log::Info("World loaded: \n " + *text);
    try {
        PlayerData data = FromText(*text);
        // A well-formed text can still be refused: Level 0 throws, is caught below and sends the
        // file aside like an unparsable one. Money and NearMissCount are not range-checked.
        if (data.Level < 1)
            throw std::runtime_error("the saved level " + std::to_string(data.Level) + " is below 1");
        return data;
    } catch (const std::exception& e) {
        mustNotSave = !KeepAside(path, std::string("is not a progress record (") + e.what() + ")");
        return PlayerData{};
    }
}

bool PlayerDataLoading::SavePlayerData(const PlayerData& data, const Engine::DataDirectory& dir) {
    if (dir.Path().empty())
        return true;
    const std::filesystem::path path = DataSavePath(dir);
    try {
        // ToText finishes before the write begins, so a failed conversion never touches the
        // existing file. Both kinds of failure end in the catch below.
        Engine::Files::WriteAllTextAtomic(path, ToText(data));
        return true;
    } catch (const std::exception& e) {
        Engine::Log::ErrorF(
            "the progress could not be saved to '{}' ({}); the file keeps the previous record and "
            "the next save tries again",
            path.string(), e.what());
        return false;
    }
}

}  // namespace Game::Managers
