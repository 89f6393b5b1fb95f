/*
 * Hands out nicknames from one fixed table, singly or as a batch. A batch uses no table position
 * twice, while separate calls remember nothing of each other and may repeat names.
 */
#include "common/environment/fake_nicknames.h"

#include <stdexcept>

#include "common/math/random_extensions.h"
#include "engine/core/random.h"

namespace Common {

const std::vector<std::string>& FakeNicknames::Nicknames() {
    // Built on the first call and kept until the program ends, so references into it stay valid
    // for callers.
    static const std::vector<std::string> names{
        "SilentPaw",   "NightOwl",       "Whisker",     "ShadowStep", "QuietStorm", "MossFoot",
        "Lanternless", "VelvetKey",      "DuskRunner",  "Tiptoe",     "GreyMantle", "HushPuppy",
        "Cobblestone", "SlyBiscuit",     "MidnightTea", "FoxTrot",    "Nimble",     "PaperMoon",
        "Sneakers",    "CloakAndDagger", "Wisp",        "CopperTail", "Murmur",     "LockPick",
        "Ember",       "SoftShoe",       "Rooftop",     "Drizzle",    "Marble",     "Ghostlight",
        "Pepper",      "Thistle",        "Nightjar",    "Keyhole",    "Sable",      "Featherfall",
        "Quill",       "Tumbleweed",     "Inkblot",     "Fennec",     "Snowdrop",   "Riddle",
        "Chimney",     "Hazel",          "Static",      "Lullaby",    "Brambles",   "Clockwork",
        "Nutmeg",      "Sparrow",        "Mistral",     "Juniper",
    };
    return names;
}

const std::string& FakeNicknames::GetRandomNickName() {
    const auto& names = Nicknames();
    return names[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(names.size())))];
}

std::optional<std::vector<std::string>> FakeNicknames::GetRandomNickNames(int count) {
    if (count < 0)
        throw std::invalid_argument("FakeNicknames::GetRandomNickNames: negative count");
    const auto& names = Nicknames();
    const int total = static_cast<int>(names.size());
    // With 52 names, a count of 52 returns the whole table in drawn order and 53 returns nullopt;
    // 0 gives an empty list, not nullopt.
    if (count > total)
        return std::nullopt;
    std::vector<int> drawn;
    std::vector<std::string> picked;
    picked.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Passing the positions already taken keeps names from repeating. As count is at most
        // total, at least one position is still free on each pass.
        const int position = Math::RandomExtensions::RandomIntExcept(0, total, drawn);
        drawn.push_back(position);
        picked.push_back(names[static_cast<std::size_t>(position)]);
    }
    return picked;
}

}  // namespace Common
