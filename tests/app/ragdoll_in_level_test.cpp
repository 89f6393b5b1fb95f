/*
 * Plays each level's winning replay through the whole game without a window and watches the limbs
 * of dead bots. The test finds the level and its replay, writes player data into a temporary
 * folder, builds the main scene and steps it until the input runs out. On each frame it takes the
 * dead bots' limbs that physics moves, holds them below the highest wall, and checks them once
 * against the floor after 2 s of falling. The generator at the end supplies the level numbers.
 */
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/files.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/app_loop.h"
#include "game/actors/actor.h"
#include "game/content/game_content.h"
#include "game/content/main_scene_builder.h"
#include "game/flow/enemy_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/player_data_loading.h"
#include "replay.h"

namespace {
namespace fs = std::filesystem;
using Game::Managers::EnemyManager;
using Game::Managers::GameManager;

// Every shipped solution is played headless. Once a dead bot's ragdoll falls, no limb may rise
// above the walls' top, and 2 s later every limb lies over the level's floor: bodies thrown
// over the walls leave the level with their shadow behind.
struct RagdollInLevel : ::testing::TestWithParam<int> {};

TEST_P(RagdollInLevel, EveryBodyPartStaysOverTheFloorAndBelowTheWalls) {
    const int levelNumber = GetParam();
    const fs::path assets = QF_ASSETS_DIR;
    auto content = Game::Content::GameContent::Load(assets / "catalog.json");
    const auto& set = content->Descriptions();
    // Guards the lookup below, which would otherwise read past the end of the list.
    ASSERT_LE(static_cast<std::size_t>(levelNumber), set.firstLevels.size());
    // Level numbers count from 1 and the list holds indices into `levels`: level 1 reads entry 0,
    // and that entry says which description to use.
    const auto& level =
        set.levels[static_cast<std::size_t>(set.firstLevels[static_cast<std::size_t>(levelNumber - 1)])];
    // The replay is found by the level file's bare name: "a.json" leads to "a_win.replay".
    const std::string stem = fs::path(level.file).stem().string();
    const fs::path replayFile = assets / "replays" / (stem + "_win.replay");
    ASSERT_TRUE(fs::is_regular_file(replayFile)) << replayFile;
    QuietFox::Replay replay = QuietFox::Replay::Load(replayFile.string());

    // The process id keeps test processes that run at the same time out of each other's folders.
    const fs::path dataDir =
        fs::temp_directory_path() / ("qf_ragdoll_" + stem + "_" + std::to_string(getpid()));
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    // The player data carries the level number and must be on disk before the scene that uses this
    // folder is built.
    Engine::Files::WriteAllTextAtomic(dataDir / "local.data",
                                      Game::Managers::PlayerDataLoading::ToText({0, levelNumber, 0}));
    float wallTop = 0.0f;
    for (const auto& wall : level.walls)
        wallTop = std::max(wallTop, wall.height);
    // The floor is a rectangle in x and z, so the y of both vectors stands for world z. A floor of
    // 10 by 20 allows 5 either side of the centre in x and 10 in z.
    const glm::vec2 half = level.floorSize * 0.5f;
    const glm::vec2 centre{level.floorCenter.x, level.floorCenter.z};
    {
        // The inner block destroys the loop and the scene before their data folder is removed.
        Engine::SceneSettings settings;
        settings.dataDirectory = dataDir;
        Engine::Scene scene(settings);
        scene.screen() = {540, 960};
        Engine::Platform::AppOptions options;
        options.window.mode = Engine::Platform::VideoMode::None;
        // A fixed step ties the run to frames instead of the machine's speed: 2 s are about 120
        // frames.
        options.fixedDeltaTime = 1.0f / 60.0f;
        Engine::Platform::AppLoop loop(options);
        loop.Attach(scene);
        loop.SetScriptedInput(&replay);
        Game::Content::MainSceneBuilder::Build(scene, *content);

        // When each dead bot's ragdoll started to fall (its limbs stopped being kinematic).
        std::map<const Game::Actors::Actor*, double> fallingSince;
        int checked = 0;
        while (!replay.Finished() && loop.RunFrame()) {
            if (!GameManager::Instance())
                break;
            const double now = scene.time().unscaledTime;
            for (const auto& ref : GameManager::Manager<EnemyManager>().SpawnedEnemies()) {
                const Game::Actors::Actor* bot = ref.Get();
                if (!bot || bot->IsAlive())
                    continue;
                auto limbs = bot->gameObject().GetComponentsInChildren<Engine::Physics::Rigidbody>(true);
                // Limbs still kinematic are not falling yet. A dead bot with no other limbs is
                // skipped, so its clock does not start.
                std::erase_if(limbs, [](auto* limb) { return limb->IsDestroyed() || limb->IsKinematic(); });
                if (limbs.empty())
                    continue;
                // `emplace` keeps an existing entry, so the time stays that of the first falling
                // frame. A bot first seen falling at 10 s settles on the first frame at or after
                // 12 s.
                auto [since, added] = fallingSince.emplace(bot, now);
                const bool settled = !added && since->second >= 0 && now - since->second >= 2.0;
                if (settled) {
                    // The negative time fails the `>= 0` test on later frames, so the floor is
                    // checked once per bot while the height check goes on.
                    since->second = -1;  // checked once
                    ++checked;
                }
                for (auto* limb : limbs) {
                    const glm::vec3 p = limb->gameObject().transform().Position();
                    const std::string where = stem + ": " + bot->gameObject().Name() + "'s " +
                                              limb->gameObject().Name() + " at " + std::to_string(now) + " s";
                    // Never launched over the walls ...
                    EXPECT_LT(p.y, wallTop) << where << " y " << p.y;
                    if (!settled)
                        continue;
                    // ... and lying on the level's floor once it has fallen.
                    EXPECT_LE(std::abs(p.x - centre.x), half.x) << where << " x " << p.x;
                    EXPECT_LE(std::abs(p.z - centre.y), half.y) << where << " z " << p.z;
                    // Half a unit of slack lets a limb's origin dip below the surface: with the
                    // floor at 0, -0.3 passes and -0.5 fails.
                    EXPECT_GT(p.y, level.floorCenter.y - 0.5f) << where << " fell through the floor";
                }
            }
        }
        // The count goes to the test report, showing how many bots fell for the full 2 s before
        // the replay ended.
        RecordProperty("takedownsChecked", checked);
    }
    fs::remove_all(dataDir);
}

// One case per level of the catalog's first list, read when the tests are registered, so the
// cases follow the list as levels are added.
std::vector<int> FirstListLevels() {
    const auto content = Game::Content::GameContent::Load(fs::path(QF_ASSETS_DIR) / "catalog.json");
    std::vector<int> levels(content->Descriptions().firstLevels.size());
    // Fills in 1, 2, 3 and so on, matching the test's numbering from 1.
    std::iota(levels.begin(), levels.end(), 1);
    return levels;
}

// GoogleTest numbers the cases from 0, so case 0 plays level 1.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, RagdollInLevel, ::testing::ValuesIn(FirstListLevels()));

}  // namespace
