#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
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
        dataDir =
            std::filesystem::temp_directory_path() /
            ("qf_game_" + std::string(::testing::UnitTest::GetInstance()->current_test_suite()->name()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
             std::to_string(::getpid()));  // two checkouts testing at once keep apart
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
    void Frames(int n) { scene->RunFrames(n, 0.02f); }
    /// Taps the middle of a named canvas object, then runs two frames.
    void Tap(const std::string& name) {
        Engine::GameObject* o = scene->Find(name);
        ASSERT_NE(o, nullptr) << name;
        const glm::vec2 c = o->GetComponent<Engine::UI::RectTransform>()->ScreenRect().Center();
        scene->input().QueueTouch(9, Engine::TouchPhase::Began, c);
        scene->input().QueueTouch(9, Engine::TouchPhase::Ended, c);
        Frames(2);
    }
    /// A named object, active or not.
    Engine::GameObject* Named(const std::string& name) {
        std::function<Engine::GameObject*(Engine::GameObject&)> find =
            [&](Engine::GameObject& o) -> Engine::GameObject* {
            if (o.Name() == name)
                return &o;
            for (auto& c : o.Children())
                if (auto* f = find(*c))
                    return f;
            return nullptr;
        };
        for (int i = 0; i < scene->RootCount(); ++i)
            if (auto* f = find(scene->Root(i)))
                return f;
        return nullptr;
    }
};

}  // namespace QfTest
