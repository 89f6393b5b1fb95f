#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/scene.h"
#include "game/content/game_content.h"
#include "game/content/main_scene_builder.h"
#include "game/flow/player_data_loading.h"

namespace QfTest {

/// The shipped content and a data folder of the test's own; `StartGame` builds the real main
/// scene in a headless 540 x 960 scene over that folder, optionally at a saved level.
struct ShippedGameTest : ::testing::Test {
    std::filesystem::path dataDir;
    std::unique_ptr<Game::Content::GameContent> content;
    std::unique_ptr<Engine::Scene> scene;

    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() /
                  ("qf_game_" + std::string(::testing::UnitTest::GetInstance()->current_test_suite()->name()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        content = Game::Content::GameContent::Load(std::filesystem::path(QF_ASSETS_DIR) / "catalog.json");
    }
    void TearDown() override {
        scene.reset();
        std::filesystem::remove_all(dataDir);
    }
    /// Saves `savedLevel` as the progress (none for 0) and builds the game on it.
    void StartGame(int savedLevel) {
        if (savedLevel > 0)
            Engine::Files::WriteAllTextAtomic(dataDir / "local.data",
                                              Game::Managers::PlayerDataLoading::ToText({0, savedLevel, 0}));
        Engine::SceneSettings settings;
        settings.dataDirectory = dataDir;
        scene = std::make_unique<Engine::Scene>(settings);
        scene->screen() = {540, 960};
        Game::Content::MainSceneBuilder::Build(*scene, *content);
    }
};

}  // namespace QfTest
