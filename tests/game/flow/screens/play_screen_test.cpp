#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "game/content/shipped_game_fixture.h"

#include "engine/core/files.h"
#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/actors/actor.h"
#include "game/actors/actor_door_controller.h"
#include "game/actors/i_game_world.h"
#include "game/content/game_content.h"
#include "game/content/main_scene_builder.h"
#include "game/flow/game_manager.h"
#include "game/flow/player_data_loading.h"
#include "game/flow/player_manager.h"
#include "game/flow/screens/keys_view.h"
#include "game/flow/screens/level_clock_view.h"
#include "game/flow/screens/threat_arrows_view.h"
#include "game/flow/session_manager.h"
#include "windowed_ui/core/root_ui.h"
#include "windowed_ui/core/ui_window.h"

namespace {
using namespace Game::Managers;
using Game::UI::LevelClockView;
using WindowedUI::Core::RootUI;
using WindowedUI::Core::WindowState;

// The shipped screens on the headless game, started on a saved level.
struct PlayScreenTest : QfTest::ShippedGameTest {
    // Builds the game at `level` and presses start; `limit` false plays without a clock.
    void Play(int level, bool limit = true) {
        StartGame(level);
        Frames(1);
        Session().hasMaxLevelTime = limit;
        Frames(20);
        Tap("StartButton");
        Frames(20);  // the play-time window's fade-in
        ASSERT_TRUE(GameManager::IsGameActive());
    }
    SessionManager& Session() { return GameManager::Manager<SessionManager>(); }
    WindowState State(const char* window) { return RootUI::MainUI()->GetWindow(window)->CurrentState(); }
    Engine::UI::Text& Label(const char* name) {
        Engine::GameObject* o = Named(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->GetComponent<Engine::UI::Text>();
    }
    glm::vec3 PlayerPosition() {
        return GameManager::Manager<PlayerManager>().SpawnedActor()->transform().Position();
    }
};

TEST(LevelClockText, MinutesAndWholeSecondsRoundedUp) {
    const std::pair<float, const char*> cases[] = {{13.0f, "0:13"}, {12.01f, "0:13"}, {65.0f, "1:05"},
                                                   {4.2f, "0:05"},  {0.0f, "0:00"},   {-1.0f, "0:00"}};
    for (const auto& [left, text] : cases)
        EXPECT_EQ(LevelClockView::ClockText(left), text) << left;
}

// Level 2 has 13 s: the clock counts down from 0:13 and warns, in colour and with a pulse, in
// the last 5 s.
TEST_F(PlayScreenTest, ClockCountsDownAndWarnsInTheLastFiveSeconds) {
    Play(2);
    Engine::GameObject* panel = Named("ClockPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->ActiveInHierarchy());
    auto* view = Named("ClockControl")->GetComponent<LevelClockView>();
    ASSERT_NE(view, nullptr);
    struct Step {
        float until;  // seconds of the level's clock
        const char* text;
        bool warning;
    };
    for (const Step& s : {Step{2.5f, "0:11", false}, Step{7.9f, "0:06", false}, Step{8.3f, "0:05", true},
                          Step{12.5f, "0:01", true}}) {
        while (Session().CurrentLevelTime() < s.until)
            Frames(1);
        EXPECT_EQ(Label("ClockText").GetText(), s.text) << s.until;
        EXPECT_EQ(view->IsWarning(), s.warning) << s.until;
        EXPECT_EQ(Label("ClockText").color, s.warning ? view->warnColor : view->normalColor) << s.until;
    }
    // While warning the clock pulses: its scale changes from frame to frame, never below 1.
    const float a = panel->transform().LocalScale().x;
    Frames(5);
    const float b = panel->transform().LocalScale().x;
    EXPECT_NE(a, b);
    EXPECT_GE(std::min(a, b), 1.0f);
}

TEST_F(PlayScreenTest, ClockIsAbsentWithoutALimit) {
    Play(2, /*limit=*/false);
    EXPECT_FALSE(Named("ClockPanel")->ActiveInHierarchy());
    Frames(100);
    EXPECT_FALSE(Named("ClockPanel")->ActiveInHierarchy());
    EXPECT_TRUE(GameManager::IsGameActive());
}

// One lose window for every loss: its title tells why.
TEST_F(PlayScreenTest, LoseWindowSaysWhy) {
    const std::pair<GameResult, const char*> cases[] = {
        {GameResult::Lose, "CAUGHT"}, {GameResult::TimeOver, "TIME'S UP"}, {GameResult::Lose, "CAUGHT"}};
    Play(1);
    for (const auto& [result, title] : cases) {
        GameManager::StopGame(result);
        Frames(70);
        ASSERT_EQ(State("LoseWindow"), WindowState::Opened) << title;
        EXPECT_EQ(Label("LoseTitle").GetText(), title);
        Tap("RetryButton");
        Frames(20);
        Tap("StartButton");
        Frames(5);
        ASSERT_TRUE(GameManager::IsGameActive());
    }
}

TEST_F(PlayScreenTest, TheClockRunningOutSaysTimesUp) {
    Play(2);
    scene->RunFor(Session().MaxLevelTime() + 0.1f, 0.02f);
    Frames(70);
    EXPECT_EQ(State("LoseWindow"), WindowState::Opened);
    EXPECT_EQ(Label("LoseTitle").GetText(), "TIME'S UP");
}

// Losing the focus pauses: nothing moves and the session clock stands still until resumed.
TEST_F(PlayScreenTest, FocusLossPausesUntilResumed) {
    Play(1);
    scene->input().QueueKey(Engine::Key::D, true);  // walking east
    Frames(25);
    scene->input().QueueFocus(false);
    Frames(1);
    EXPECT_EQ(scene->time().timeScale, 0.0f);
    const float clock = Session().CurrentLevelTime();
    const glm::vec3 at = PlayerPosition();
    const std::string shown = Label("ClockText").GetText();
    Frames(150);  // 3 s away
    EXPECT_EQ(State("PauseWindow"), WindowState::Opened);
    EXPECT_FLOAT_EQ(Session().CurrentLevelTime(), clock);
    EXPECT_EQ(PlayerPosition(), at);
    EXPECT_EQ(Label("ClockText").GetText(), shown);
    EXPECT_TRUE(GameManager::IsGameActive());

    scene->input().QueueFocus(true);
    Tap("ResumeButton");
    EXPECT_EQ(scene->time().timeScale, 1.0f);
    Frames(50);
    EXPECT_NEAR(Session().CurrentLevelTime(), clock + 1.02f, 0.05f);
    EXPECT_GT(PlayerPosition().x, at.x);
    EXPECT_EQ(State("PauseWindow"), WindowState::Closed);
    scene->input().QueueKey(Engine::Key::D, false);
}

TEST_F(PlayScreenTest, PauseButtonAndKeyPauseAndResume) {
    Play(1);
    Tap("PauseButton");
    EXPECT_EQ(scene->time().timeScale, 0.0f);
    EXPECT_EQ(State("PauseWindow"), WindowState::Opened);
    scene->input().QueueKey(Engine::Key::P, true);
    scene->input().QueueKey(Engine::Key::P, false);
    Frames(2);
    EXPECT_EQ(scene->time().timeScale, 1.0f);
    Frames(20);
    EXPECT_EQ(State("PauseWindow"), WindowState::Closed);
}

TEST_F(PlayScreenTest, PauseMenuGoesHomeOrRestarts) {
    Play(1);
    Frames(100);
    Tap("PauseButton");
    Tap("HomeButton");
    EXPECT_FALSE(GameManager::IsGameActive());
    EXPECT_EQ(scene->time().timeScale, 1.0f);
    Frames(20);
    EXPECT_EQ(State("HomeWindow"), WindowState::Opened);
    EXPECT_EQ(State("PlayTimeWindow"), WindowState::Closed);
    EXPECT_FLOAT_EQ(Session().CurrentLevelTime(), 0.0f);
    EXPECT_FALSE(Session().LastResult().has_value());  // leaving is no result

    Tap("StartButton");
    Frames(100);
    Tap("PauseButton");
    Tap("RestartButton");
    Frames(20);
    EXPECT_TRUE(GameManager::IsGameActive());
    EXPECT_EQ(State("PlayTimeWindow"), WindowState::Opened);
    EXPECT_EQ(State("HomeWindow"), WindowState::Closed);
    EXPECT_LT(Session().CurrentLevelTime(), 0.5f);
    EXPECT_EQ(Session().CurrentLevel(), 1);
}

}  // namespace

namespace {

// The exit's badge shows on the screen's edge only while the exit is out of the main camera's
// view, and keeps clear of the clock at the top.
TEST_F(PlayScreenTest, ExitBadgeShowsOnlyWhileTheExitIsOutOfView) {
    Play(1);
    Engine::GameObject* finish = Named("Finish");
    Engine::GameObject* badge = Named("ExitArrow");
    ASSERT_NE(finish, nullptr);
    ASSERT_NE(badge, nullptr);
    EXPECT_NE(Named("ExitBeacon"), nullptr);

    // A few steps ahead of the agent: in view, and not reached.
    finish->transform().SetPosition(PlayerPosition() + glm::vec3(0, 0, 5));
    Frames(2);
    EXPECT_FALSE(badge->ActiveSelf()) << "the exit ahead of the agent is in view";

    finish->transform().SetPosition(PlayerPosition() + glm::vec3(0, 0, 200));
    Frames(2);
    ASSERT_TRUE(badge->ActiveSelf());
    const glm::vec2 at = badge->GetComponent<Engine::UI::RectTransform>()->ScreenRect().Center();
    const Engine::Screen screen = scene->screen();
    EXPECT_GT(at.x, 0.0f);
    EXPECT_LT(at.x, static_cast<float>(screen.width));
    EXPECT_LT(at.y, screen.height * (1.0f - 270.0f / 1920.0f) + 1.0f) << "under the clock";

    finish->transform().SetPosition(PlayerPosition() + glm::vec3(0, 0, 5));
    Frames(2);
    EXPECT_FALSE(badge->ActiveSelf());
    EXPECT_TRUE(GameManager::IsGameActive());
}

// Only the bots an exit waits for carry a target marker.
TEST_F(PlayScreenTest, RequiredBotsCarryATargetMarker) {
    Play(8);  // "Falling Light": the exit waits for its guard
    int markers = 0;
    std::function<void(Engine::GameObject&)> count = [&](Engine::GameObject& o) {
        markers += o.Name() == "TargetMarker";
        for (auto& c : o.Children())
            count(*c);
    };
    for (int i = 0; i < scene->RootCount(); ++i)
        count(scene->Root(i));
    EXPECT_EQ(markers, 1);
    Engine::GameObject* marker = Named("TargetMarker");
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(marker->transform().Parent(), nullptr);
    EXPECT_NE(marker->transform().Parent()->gameObject().GetComponent<Game::Actors::Actor>(), nullptr);
}

// The win screen says that every level is done after the first list's last level only, not
// after an earlier one or a level of the cycling list that follows.
TEST_F(PlayScreenTest, TheWinTitleSaysEveryLevelIsDoneAfterTheFirstListsLast) {
    const int last = static_cast<int>(content->FirstLevels().size());
    for (const auto& [level, title] :
         {std::pair{last - 1, "LEVEL COMPLETE"}, std::pair{last, "EVERY LEVEL DONE"},
          std::pair{last + 1, "LEVEL COMPLETE"}}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Play(level);
        Game::Actors::IGameWorld::Of(*scene)->StopGame(GameResult::Win);
        Frames(150);  // the win window's delay and pop-in
        ASSERT_EQ(State("WinWindow"), WindowState::Opened);
        EXPECT_EQ(Label("WinTitle").GetText(), title);
        scene.reset();
    }
}

TEST(KeysText, NamesEveryCarriedKeyInOrder) {
    const std::pair<std::vector<int>, const char*> cases[] = {
        {{}, ""}, {{1}, "KEY 1"}, {{3, 1}, "KEYS 3 1"}, {{2, 2}, "KEYS 2 2"}};
    for (const auto& [keys, text] : cases)
        EXPECT_EQ(Game::UI::KeysView::KeysText(keys), text);
}

// The HUD's key row follows what the agent carries, and a new game starts it empty.
TEST_F(PlayScreenTest, TheKeyRowShowsTheCarriedKeys) {
    Play(1);
    EXPECT_EQ(Label("KeysRow").GetText(), "");
    EXPECT_FALSE(Named("KeysPanel")->ActiveInHierarchy()) << "no keys, no row";
    auto& doors = *GameManager::Manager<PlayerManager>()
                       .SpawnedActor()
                       ->gameObject()
                       .GetComponent<Game::Actors::ActorDoorController>();
    doors.AddKey(4);
    Frames(1);
    EXPECT_EQ(Label("KeysRow").GetText(), "KEY 4");
    EXPECT_TRUE(Named("KeysPanel")->ActiveInHierarchy());
    doors.AddKey(2);
    Frames(1);
    EXPECT_EQ(Label("KeysRow").GetText(), "KEYS 4 2");
    GameManager::ResetGame();
    Frames(30);
    Tap("StartButton");
    Frames(20);
    EXPECT_EQ(Label("KeysRow").GetText(), "");
    EXPECT_FALSE(Named("KeysPanel")->ActiveInHierarchy());
}

// A private area says on its floor which outfit it admits; an area open to all says nothing.
TEST_F(PlayScreenTest, PrivateAreasNameTheOutfitTheyAdmitOnTheFloor) {
    Play(6);  // "Borrowed Coat": the guard room admits guards
    Engine::GameObject* label = Named("OutfitText");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<Engine::UI::Text>()->GetText(), "GUARD ONLY");
    EXPECT_EQ(label->transform().Parent()->Parent()->gameObject().Name(), "GuardRoom");
    EXPECT_NEAR(label->transform().Position().y, 0.0f, 0.1f) << "on the floor";
    scene.reset();
    Play(10);  // no private area
    EXPECT_EQ(Named("OutfitText"), nullptr);
}

// A badge stands on the rectangle inside the screen's edge, in the bot's direction from the
// centre; a bot in view has none, and one behind the camera points the mirrored way.
TEST(ThreatArrows, EdgePointIsInsideTheEdgeTowardsTheBot) {
    using Game::UI::ThreatArrowsView;
    const glm::vec2 size{1000, 2000};
    struct Case {
        glm::vec2 at;
        bool ahead;
        std::optional<glm::vec2> badge;
    };
    const Case cases[] = {
        {{500, 1000}, true, std::nullopt},            // in the middle: in view
        {{1000, 2000}, true, std::nullopt},           // on the corner: still in view
        {{3000, 1000}, true, glm::vec2{900, 1000}},   // right of the screen
        {{500, 5000}, true, glm::vec2{500, 1900}},    // above it
        {{-1000, -2000}, true, glm::vec2{100, 200}},  // down-left: the left edge is met first
        {{500, 5000}, false, glm::vec2{500, 100}},    // behind the camera: mirrored
    };
    for (const Case& k : cases) {
        const auto got = ThreatArrowsView::EdgePoint(k.at, k.ahead, size, 100.0f);
        ASSERT_EQ(got.has_value(), k.badge.has_value()) << k.at.x << "," << k.at.y;
        if (got) {
            EXPECT_NEAR(got->x, k.badge->x, 0.5f) << k.at.x << "," << k.at.y;
            EXPECT_NEAR(got->y, k.badge->y, 0.5f) << k.at.x << "," << k.at.y;
        }
    }
}

// No bot is noticing the agent at the start, so no threat badge shows.
TEST_F(PlayScreenTest, NoThreatBadgeShowsWhileNoTimerRuns) {
    Play(4);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(Named("ThreatArrow" + std::to_string(i))->ActiveSelf()) << i;
}

}  // namespace
