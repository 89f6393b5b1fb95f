/*
 * Plays a patrol from file to finish: copies the shipped assets to a temporary folder, replaces
 * the first level with a room whose guard has a Move, Hold, Move script, and starts play by
 * touching the start button. It then steps frames while reading the patrol state's command index
 * and the guard's z. The second loop continues from the index and lowest z the first one left. The
 * level must be written before the content is loaded, and the scene is gone before the folder is
 * deleted.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "game/actors/actor.h"
#include "game/bots/actor_ai_controller.h"
#include "game/bots/patrolling_state.h"
#include "game/content/game_content.h"
#include "game/content/main_scene_builder.h"
#include "game/flow/enemy_manager.h"
#include "game/flow/game_manager.h"

namespace {
namespace fs = std::filesystem;

// The shipped content, with one patrolling guard added to the first level, played headless.
TEST(PatrolInGame, AGuardOfTheFirstLevelWalksItsScriptInTheRunningGame) {
    // The process id keeps two runs at once out of each other's folder, and the removal below
    // clears what an earlier run with the same id left.
    const fs::path dir = fs::temp_directory_path() / ("qf_patrol_in_game_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    fs::copy(QF_ASSETS_DIR, dir / "assets", fs::copy_options::recursive);
    // The first level becomes an open room with one patrolling guard.
    const fs::path levelFile = dir / "assets" / "levels" / "level01.json";
    // The guard's x stays 6 in the spawn point and both targets, so z alone tells how far it has
    // walked: 10 to 4, then back to 10.
    const std::string level = R"({
  "name": "Patrol", "maxLevelTime": 60,
  "floor": { "center": [0, 0, 0], "size": [16, 24] },
  "walls": [ { "from": [-8, -12], "to": [8, -12] }, { "from": [8, -12], "to": [8, 12] },
             { "from": [8, 12], "to": [-8, 12] }, { "from": [-8, 12], "to": [-8, -12] } ],
  "finish": { "position": [-5, 0, 10], "size": [3, 2, 2.5], "requiredBots": [], "result": "Win" },
  "player": { "position": [-5, 0, -9], "heading": 0 },
  "spawnPoints": [ { "position": [6, 0, 10], "bot": { "id": "g", "skin": "guard",
    "commands": [ { "type": "Move", "target": [6, 0, 4] }, { "type": "Hold", "duration": 0.5 },
                  { "type": "Move", "target": [6, 0, 10] } ] } } ]
})";
    // The temporary stream closes at the end of this statement, so the whole text is in the file
    // before the catalog is loaded.
    std::ofstream(levelFile) << level;

    auto content = Game::Content::GameContent::Load(dir / "assets" / "catalog.json");
    {
        Engine::SceneSettings settings;
        settings.dataDirectory = dir / "data";
        Engine::Scene scene(settings);
        scene.screen() = {540, 960};
        Game::Content::MainSceneBuilder::Build(scene, *content);
        scene.RunFrames(20, 0.02f);  // the home window's fade-in
        Engine::GameObject* start = scene.Find("StartButton");
        ASSERT_NE(start, nullptr);
        const glm::vec2 c = start->GetComponent<Engine::UI::RectTransform>()->ScreenRect().Center();
        scene.input().QueueTouch(9, Engine::TouchPhase::Began, c);
        scene.input().QueueTouch(9, Engine::TouchPhase::Ended, c);
        scene.RunFrames(5, 0.02f);
        ASSERT_TRUE(Game::Managers::GameManager::IsGameActive());

        auto& enemies = Game::Managers::GameManager::Manager<Game::Managers::EnemyManager>().SpawnedEnemies();
        ASSERT_EQ(enemies.size(), 1u);
        Game::Actors::Actor& guard = *enemies[0];
        auto& ai = guard.Component<Game::Actors::AI::ActorAIController>();
        auto* patrol = dynamic_cast<Game::Actors::AI::PatrollingState*>(ai.CurrentState());
        ASSERT_NE(patrol, nullptr) << "the catalog's \"Patrol\" is the patrol state";
        float minZ = 10.0f;
        // At most 300 steps of 0.02, six seconds of game time, so a guard that never arrives fails
        // the check below instead of hanging the test.
        for (int i = 0; i < 300 && patrol->CurrentCommandIndex() == 0; ++i) {
            scene.RunFrames(1, 0.02f);
            minZ = std::min(minZ, guard.transform().Position().z);
        }
        EXPECT_EQ(patrol->CurrentCommandIndex(), 1) << "arrived at the first point";
        // Allows the guard to stop up to 0.6 short of z 4; the 9.4 below gives the same slack at z
        // 10.
        EXPECT_LT(minZ, 4.6f);
        float maxZ = minZ;
        // Runs through the hold (index 1) and the walk back (index 2) until the index wraps to 0.
        for (int i = 0; i < 300 && patrol->CurrentCommandIndex() != 0; ++i) {
            scene.RunFrames(1, 0.02f);
            maxZ = std::max(maxZ, guard.transform().Position().z);
        }
        EXPECT_EQ(patrol->CurrentCommandIndex(), 0) << "the script starts again after its last command";
        EXPECT_GT(maxZ, 9.4f) << "walked back after the hold";
    }
    fs::remove_all(dir);
}

}  // namespace
