#include "game/flow/player_data_loading.h"

#include <exception>
#include <mutex>

#include "engine/core/log.h"
#include "persistence/persistence.h"
#include "persistence/type_registry.h"

namespace Game::Managers {
namespace {

// The record's type, registered with the persistence system before its first use.
void RegisterPlayerData() {
    static std::once_flag once;
    std::call_once(once, [] {
        PersistenceSystem::Core::TypeRegistry::Global()
            .Class<PlayerData>("PlayerData", "Game.Managers")
            .Field("Money", &PlayerData::Money)
            .Field("Level", &PlayerData::Level)
            .Field("NearMissCount", &PlayerData::NearMissCount);
    });
}

}  // namespace

std::string PlayerDataLoading::ToText(const PlayerData& data) {
    RegisterPlayerData();
    return PersistenceSystem::Core::Persistence::SerializeToString(data);
}

PlayerData PlayerDataLoading::FromText(const std::string& text) {
    RegisterPlayerData();
    // The reader fills absent members with defaults, so a cut-off file would load as a record
    // with the rest of its values reset; a record must carry every field to count as one.
    {
        auto tree = PersistenceSystem::Core::Persistence::ReadObjectFromString(text);
        const PersistenceSystem::Core::PersistentNode* record = nullptr;
        if (tree)
            record = tree->RootNode().Name() == "PlayerData" ? &tree->RootNode()
                                                             : tree->RootNode().GetNode("PlayerData");
        if (!record)
            throw std::runtime_error("the text holds no PlayerData entry");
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
    if (dir.Path().empty()) {
        Engine::Log::Warning("no data directory is set: progress starts new and is not saved");
        return PlayerData{};
    }
    const std::filesystem::path path = DataSavePath(dir);
    std::optional<std::string> text;
    try {
        text = Engine::Files::ReadAllText(path);
    } catch (const Engine::FileError& e) {
        Engine::Log::ErrorF("cannot read the saved progress: {}", e.what());
        return PlayerData{};
    }
    if (!text)
        return PlayerData{};
    Engine::Log::Info("World loaded: \n " + *text);
    try {
        PlayerData data = FromText(*text);
        if (data.Level < 1)
            throw std::runtime_error("the saved level " + std::to_string(data.Level) + " is below 1");
        return data;
    } catch (const std::exception& e) {
        std::string kept;
        try {
            kept = Engine::Files::MoveAside(path, "unreadable").string();
        } catch (const Engine::FileError& moveError) {
            kept = std::string("(could not be moved aside: ") + moveError.what() + ")";
        }
        Engine::Log::ErrorF(
            "the saved progress '{}' is not a progress record ({}); it was kept as '{}' and a new "
            "record is used",
            path.string(), e.what(), kept);
        return PlayerData{};
    }
}

void PlayerDataLoading::SavePlayerData(const PlayerData& data, const Engine::DataDirectory& dir) {
    if (dir.Path().empty())
        return;
    Engine::Files::WriteAllTextAtomic(DataSavePath(dir), ToText(data));
}

}  // namespace Game::Managers
