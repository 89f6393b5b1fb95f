#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/content/game_content.h"
#include "game/content/main_scene_builder.h"
#include "game/flow/game_manager.h"
#include "game/flow/player_data_loading.h"
#include "game/flow/player_manager.h"
#include "game/flow/session_manager.h"
#include "game/flow/world_manager.h"
#include "windowed_ui/core/root_ui.h"
#include "windowed_ui/core/ui_window.h"

namespace {
using namespace Game::Managers;
using WindowedUI::Core::RootUI;
using WindowedUI::Core::WindowState;

// The shipped content in a headless scene with a temporary data folder.
struct GameLoopTest : ::testing::Test {
    std::filesystem::path dataDir;
    std::unique_ptr<Game::Content::GameContent> content;
    std::unique_ptr<Engine::Scene> scene;

    void SetUp() override {
        dataDir = std::filesystem::temp_directory_path() /
                  ("qf_loop_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        content = Game::Content::GameContent::Load(std::filesystem::path(QF_ASSETS_DIR) / "catalog.json");
    }
    void Start(int savedLevel = 1) {
        if (savedLevel != 1)
            Engine::Files::WriteAllTextAtomic(dataDir / "local.data", PlayerDataLoading::ToText({0, savedLevel, 0}));
        Engine::SceneSettings settings;
        settings.dataDirectory = dataDir;
        scene = std::make_unique<Engine::Scene>(settings);
        scene->screen() = {540, 960};
        Game::Content::MainSceneBuilder::Build(*scene, *content);
        Frames(1);
    }
    void TearDown() override {
        scene.reset();
        std::filesystem::remove_all(dataDir);
    }
    void Frames(int n) { scene->RunFrames(n, 0.02f); }
    WindowState State(const char* window) { return RootUI::MainUI()->GetWindow(window)->CurrentState(); }
    // Taps the middle of a named canvas object.
    void Tap(const std::string& name) {
        Engine::GameObject* o = scene->Find(name);
        ASSERT_NE(o, nullptr) << name;
        const auto r = o->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
        const glm::vec2 c = r.Center();
        scene->input().QueueTouch(9, Engine::TouchPhase::Began, c);
        scene->input().QueueTouch(9, Engine::TouchPhase::Ended, c);
        Frames(2);
    }
    std::string Label(const char* name) { return scene->Find(name)->GetComponent<Engine::UI::Text>()->GetText(); }
};

TEST_F(GameLoopTest, HomeScreenThenStartThenWinThenNextLevel) {
    Start();
    Frames(20);  // the home window's fade-in
    EXPECT_EQ(State("HomeWindow"), WindowState::Opened);
    EXPECT_EQ(Label("LevelLabel"), "Level 1");
    EXPECT_EQ(Label("MoneyLabel"), "0");
    EXPECT_FALSE(GameManager::IsGameActive());

    Tap("StartButton");
    EXPECT_TRUE(GameManager::IsGameActive());
    Frames(30);
    EXPECT_EQ(State("PlayTimeWindow"), WindowState::Opened);
    EXPECT_EQ(State("HomeWindow"), WindowState::Closed);

    // Walk the player onto the finish.
    auto* finish = scene->Find("Finish");
    ASSERT_NE(finish, nullptr);
    GameManager::Manager<PlayerManager>().SpawnedActor()->transform().SetPosition(finish->transform().Position());
    Frames(3);
    EXPECT_FALSE(GameManager::IsGameActive());
    EXPECT_TRUE(GameManager::Manager<SessionManager>().IsWin());
    const PlayerData saved = PlayerDataLoading::FromText(*Engine::Files::ReadAllText(dataDir / "local.data"));
    EXPECT_EQ(saved.Level, 2);
    EXPECT_EQ(saved.Money, 100);
    Frames(60);  // 1.2 s: not yet
    EXPECT_NE(State("WinWindow"), WindowState::Opened);
    Frames(40);
    EXPECT_EQ(State("WinWindow"), WindowState::Opened);
    Frames(60);
    EXPECT_EQ(Label("Reward"), "+100");

    Tap("NextButton");
    Frames(20);
    EXPECT_EQ(GameManager::Manager<SessionManager>().CurrentLevel(), 2);
    EXPECT_EQ(State("HomeWindow"), WindowState::Opened);
    EXPECT_EQ(Label("LevelLabel"), "Level 2");
    EXPECT_EQ(Label("MoneyLabel"), "100");
}

TEST_F(GameLoopTest, TheSecondLevelIsLostByTime) {
    Start(2);
    Frames(20);
    scene->input().QueueKey(Engine::Key::KeypadEnter, true);
    scene->input().QueueKey(Engine::Key::KeypadEnter, false);
    Frames(2);
    EXPECT_TRUE(GameManager::IsGameActive());
    const float limit = GameManager::Manager<SessionManager>().MaxLevelTime();
    scene->RunFor(limit + 0.1f, 0.02f);
    EXPECT_FALSE(GameManager::IsGameActive());
    EXPECT_FALSE(GameManager::Manager<SessionManager>().IsWin());
    Frames(70);
    EXPECT_EQ(State("LoseWindow"), WindowState::Opened);
    const PlayerData saved = PlayerDataLoading::FromText(*Engine::Files::ReadAllText(dataDir / "local.data"));
    EXPECT_EQ(saved.Level, 2);
    Tap("RetryButton");
    Frames(20);
    EXPECT_EQ(State("HomeWindow"), WindowState::Opened);
    EXPECT_EQ(GameManager::Manager<SessionManager>().CurrentLevel(), 2);
}

}  // namespace
