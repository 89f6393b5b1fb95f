/*
 * Plays the shipped game without a window, from the home screen through a win or a loss and back,
 * then checks single screens on their own. Start has to come first in a test, since it brings up
 * the game whose scene the helpers search. Tests act through taps, keys or direct manager calls,
 * let time pass in frames of 0.02 s, and then read window states, label texts and the saved player
 * data. The screen tests reuse the same fixture and add lookup of a view by its type.
 */
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "game/content/shipped_game_fixture.h"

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
struct GameLoopTest : QfTest::ShippedGameTest {
    // Level 1 is passed on as 0, which leaves a save already in the data folder as it is; the
    // money test relies on this. Another level, such as 2, is passed on unchanged.
    void Start(int savedLevel = 1) {
        StartGame(savedLevel == 1 ? 0 : savedLevel);
        Frames(1);
    }
    WindowState State(const char* window) { return RootUI::MainUI()->GetWindow(window)->CurrentState(); }
    // A missing object gives a text such as "(no Reward)", so the failed comparison names it
    // instead of the test crashing on a null pointer.
    std::string Label(const char* name) {
        Engine::GameObject* o = Named(name);
        return o ? o->GetComponent<Engine::UI::Text>()->GetText() : "(no " + std::string(name) + ")";
    }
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
    // The player is set down on the finish in one step, and the frames after it let the finish
    // notice him.
    GameManager::Manager<PlayerManager>().SpawnedActor()->transform().SetPosition(
        finish->transform().Position());
    Frames(3);
    EXPECT_FALSE(GameManager::IsGameActive());
    EXPECT_TRUE(GameManager::Manager<SessionManager>().IsWin());
    // The save is read from disk before the win window opens: the next level and the reward are
    // stored at the moment of winning, not when the player taps on.
    const PlayerData saved = PlayerDataLoading::FromText(*Engine::Files::ReadAllText(dataDir / "local.data"));
    EXPECT_EQ(saved.Level, 2);
    EXPECT_EQ(saved.Money, 100);
    Frames(60);  // 1.2 s: not yet
    EXPECT_NE(State("WinWindow"), WindowState::Opened);
    // With the 3 and 60 frames before, this makes 103 frames, or 2.06 s since the move; the window
    // must open between 1.26 s and then.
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
    // Runs 0.1 s past the limit, so rounding in the summed frame times cannot leave the game just
    // short of it.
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

#include "game/flow/player_data_manager.h"
#include "game/flow/screens/end_views.h"
#include "game/flow/screens/home_views.h"
#include "game/flow/screens/play_views.h"
#include "game/flow/ui_manager.h"

namespace {
using namespace Game::Managers;
using WindowedUI::Core::RootUI;
using WindowedUI::Core::WindowState;

class ScreensTest : public GameLoopTest {
  protected:
    template <class V>
    V& View() {
        // The search passes true because views are also wanted from windows not opened yet, such
        // as the reward counter. Throwing when nothing matches lets callers use the reference
        // without a check.
        for (int i = 0; i < scene->RootCount(); ++i)
            if (V* v = scene->Root(i).GetComponentInChildren<V>(true))
                return *v;
        throw std::logic_error("no such view");
    }
    // False both for a hidden object and for one that does not exist, so a mistyped name would
    // satisfy EXPECT_FALSE.
    bool Active(const char* name) {
        Engine::GameObject* o = Named(name);
        return o && o->ActiveInHierarchy();
    }
};

TEST_F(ScreensTest, TheCountdownShowsThreeAndStartsAtTheNextTweenUpdate) {
    Start();
    Frames(20);
    View<Game::UI::StartControllerView>().StartCountdown();
    EXPECT_TRUE(Active("Countdown"));
    EXPECT_EQ(Label("Countdown"), "3");
    EXPECT_FALSE(Active("StartControl"));
    EXPECT_FALSE(GameManager::IsGameActive());
    scene->Frame(0.02f);
    EXPECT_TRUE(GameManager::IsGameActive()) << "no count from 3 to 1";
    EXPECT_FALSE(Active("Countdown"));
    EXPECT_NE(State("PlayTimeWindow"), WindowState::Missing);
    // Only one frame has run since the start, so the home window may still be on its way out.
    EXPECT_TRUE(State("HomeWindow") == WindowState::Closing || State("HomeWindow") == WindowState::Closed);
}

TEST_F(ScreensTest, KeypadEnterStartsOnceUntilTheNextWorld) {
    Start();
    Frames(20);
    scene->input().QueueKey(Engine::Key::KeypadEnter, true);
    Frames(2);
    EXPECT_TRUE(GameManager::IsGameActive());
    GameManager::StopGame(GameResult::Lose);
    // The key is still down from the first press, so it must be released before it can count as
    // pressed again.
    scene->input().QueueKey(Engine::Key::KeypadEnter, false);
    scene->input().QueueKey(Engine::Key::KeypadEnter, true);
    Frames(2);
    EXPECT_FALSE(GameManager::IsGameActive()) << "the start control is hidden until the next world";
    GameManager::ResetGame();
    scene->input().QueueKey(Engine::Key::KeypadEnter, false);
    scene->input().QueueKey(Engine::Key::KeypadEnter, true);
    Frames(3);
    EXPECT_TRUE(GameManager::IsGameActive());
}

TEST_F(ScreensTest, PlaceLabels) {
    const std::pair<int, const char*> cases[] = {{1, "1st"}, {2, "2nd"},   {3, "3rd"},
                                                 {4, "4th"}, {11, "11th"}, {22, "22th"}};
    for (auto [place, text] : cases)
        EXPECT_EQ(Game::UI::PlayerPosition::PlaceText(place), text);
    Start();
    View<Game::UI::PlayerPosition>().SetPlace(21);
    EXPECT_EQ(Label("Place"), "21th");
}

TEST_F(ScreensTest, MoneyCountsUpToTheNewTotal) {
    // Written before Start, because the save is read while the game comes up.
    Engine::Files::WriteAllTextAtomic(dataDir / "local.data", PlayerDataLoading::ToText({250, 1, 0}));
    Start();
    EXPECT_EQ(Label("MoneyLabel"), "250");
    GameManager::Manager<PlayerDataManager>().AddMoney(100);
    Frames(25);  // half of the 1 s count
    const int halfway = std::stoi(Label("MoneyLabel"));
    EXPECT_GT(halfway, 250);
    EXPECT_LT(halfway, 350);
    // Together with the 25 frames above this is 55 frames, 1.1 s, just past the end of the count.
    Frames(30);
    EXPECT_EQ(Label("MoneyLabel"), "350");
}

TEST_F(ScreensTest, TheRewardCounterRestartsWhenReopened) {
    Start();
    auto& reward = View<Game::UI::LevelMoneyTextView>();
    RootUI::MainUI()->OpenWindow("WinWindow", WindowedUI::Core::OpenMethod::ShowOnTop);
    // 40 frames are 0.8 s, which leaves about 0.5 s of counting after the delay.
    Frames(40);  // past the 0.3 s delay, counting
    EXPECT_GT(reward.GetMoney(), 0);
    RootUI::MainUI()->GetWindow("WinWindow")->Close();
    Frames(20);
    RootUI::MainUI()->OpenWindow("WinWindow", WindowedUI::Core::OpenMethod::ShowOnTop);
    // Checked with no frame in between: reopening itself must clear the amount left from the first
    // showing.
    EXPECT_EQ(Label("Reward"), "+0");
    Frames(80);
    EXPECT_EQ(Label("Reward"), "+100");
}

TEST_F(ScreensTest, ARestartResultIsRefusedAfterThePlayTimeWindowBeganClosing) {
    Start();
    Frames(20);
    GameManager::StartGame();
    // The game was started directly, not through the start control, so the test opens the play
    // window itself.
    RootUI::MainUI()->OpenWindow("PlayTimeWindow", WindowedUI::Core::OpenMethod::ShowOnTop);
    Frames(20);
    try {
        GameManager::StopGame(GameResult::Restart);
        FAIL() << "Restart accepted";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "gameResult");
    }
    // The two checks together fix the order: the window began to close before the exception, and
    // the game had not yet been marked as stopped.
    EXPECT_TRUE(GameManager::IsGameActive()) << "the finish loop stopped at the UI manager";
    EXPECT_NE(State("PlayTimeWindow"), WindowState::Opened);
}

TEST_F(ScreensTest, TheLoseScreenOpensAfterItsDelayForEveryLosingResult) {
    for (GameResult r : {GameResult::Lose, GameResult::Crash, GameResult::TimeOver}) {
        SCOPED_TRACE(std::string(ToString(r)));
        Start();
        Frames(20);
        GameManager::StartGame();
        GameManager::StopGame(r);
        Frames(45);  // 0.9 s of the 1 s delay
        EXPECT_NE(State("LoseWindow"), WindowState::Opening);
        EXPECT_NE(State("LoseWindow"), WindowState::Opened);
        // Now 55 frames, 1.1 s, have passed since the loss, so the delay is over.
        Frames(10);
        EXPECT_NE(State("LoseWindow"), WindowState::Missing);
        // Drops this round's game so that the next result starts from a newly built one.
        scene.reset();
    }
}

}  // namespace
