#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "game/content/content_loader.h"

namespace {
namespace fs = std::filesystem;

// Every level a player can reach has a solution replay beside the content, and the replay
// tests play it (tests/app), so no level ships that nobody has won.
TEST(LevelReplays, EveryListedLevelHasASolutionReplay) {
    const fs::path assets = QF_ASSETS_DIR;
    const auto set = Game::Content::ContentLoader::Load(assets / "catalog.json");
    std::set<std::string> missing;
    for (const auto* list : {&set.catalog.firstLevels, &set.catalog.cyclingLevels})
        for (const std::string& level : *list) {
            const std::string stem = fs::path(level).stem().string();
            if (!fs::is_regular_file(assets / "replays" / (stem + "_win.replay")))
                missing.insert(stem);
        }
    EXPECT_TRUE(missing.empty()) << "levels without replays/<level>_win.replay: "
                                 << ::testing::PrintToString(missing);
}

}  // namespace
