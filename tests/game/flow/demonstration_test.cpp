/*
 * Runs the paid demonstration of a level's solution inside the shipped game. Each test enters
 * through StartPaused, which saves the progress, starts the game, attaches a Demonstration and
 * pauses. From there the tests tap the pause window's button or call Play directly, then check the
 * money in the running game. The full playthrough also compares the save file, and follows the
 * demonstration through its win until the player has the level back.
 */
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "game/content/shipped_game_fixture.h"

#include "engine/core/files.h"
#include "engine/ui/button.h"
#include "game/flow/demonstration.h"
#include "game/flow/game_manager.h"
#include "game/flow/player_data_loading.h"
#include "game/flow/player_data_manager.h"
#include "game/flow/session_manager.h"

namespace {

using Game::Managers::Demonstration;
using Game::Managers::GameManager;
using Game::Managers::GameResult;
using Game::Managers::PlayerData;
using Game::Managers::PlayerDataLoading;
using Game::Managers::PlayerDataManager;
using Game::Managers::SessionManager;

constexpr int kLevel = 8;
constexpr int kPrice = 50;  // the pause window's price in the shipped catalog

// The shipped game at level 8 with `money` saved, its demonstration playing level 8's committed
// solution; paused in a running game, with the pause window open.
struct DemonstrationTest : QfTest::ShippedGameTest {
    // Set by StartPaused and owned by the game manager's object, so it is invalid once the scene
    // is reset.
    Demonstration* demo = nullptr;

    void StartPaused(int money) {
        // Written before the game starts, so that it starts with this money and level.
        Engine::Files::WriteAllTextAtomic(dataDir / "local.data",
                                          PlayerDataLoading::ToText({money, kLevel, 0}));
        StartGame(0);
        demo = &GameManager::Instance()->gameObject().AddComponent<Demonstration>();
        // An empty result means the level has no solution, and Play then refuses. Only the saved
        // level has one here.
        demo->solutionFor = [](int level) -> std::optional<std::string> {
            if (level != kLevel)
                return std::nullopt;
            return (std::filesystem::path(QF_ASSETS_DIR) / "replays" / "level08_win.replay").string();
        };
        Frames(5);
        Tap("StartButton");
        Frames(30);
        ASSERT_TRUE(GameManager::IsGameActive());
        Tap("PauseButton");
        Frames(10);
        ASSERT_EQ(scene->time().timeScale, 0.0f);
    }
    PlayerDataManager& Progress() { return GameManager::Manager<PlayerDataManager>(); }
    // Reads the file anew at each call, so it shows what has reached the disk and not what the
    // manager holds. The file must exist.
    PlayerData Saved() {
        return PlayerDataLoading::FromText(*Engine::Files::ReadRegularText(dataDir / "local.data", 1 << 16));
    }
};

TEST_F(DemonstrationTest, ShowMePlaysTheSolutionToItsWinThenTheLevelStartsAfreshUnpaid) {
    StartPaused(120);
    Tap("ShowMeButton");
    ASSERT_TRUE(demo->Playing());
    EXPECT_EQ(scene->time().timeScale, 1.0f) << "the demonstration runs unpaused";
    EXPECT_EQ(Progress().GetCurrentMoney(), 120 - kPrice);
    EXPECT_EQ(Saved().Money, 120 - kPrice) << "the price is saved at once";
    ASSERT_NE(Named("DemonstrationLabel"), nullptr);

    // The player's touches and keys meanwhile change nothing: the pause button lies under the
    // banner, and the keys that pause are not read.
    std::optional<GameResult> result;
    // At most 3600 frames, one minute of play, so a demonstration that never ends fails below and
    // does not hang the test.
    for (int frame = 0; frame < 60 * 60 && demo->Playing(); ++frame) {
        if (frame == 200) {
            const glm::vec2 pause =
                Named("PauseButton")->GetComponent<Engine::UI::RectTransform>()->ScreenRect().Center();
            // The touch goes in at the button's place on the screen, began and ended in one frame
            // like a quick tap, so whatever lies on top there receives it.
            scene->input().QueueTouch(3, Engine::TouchPhase::Began, pause);
            scene->input().QueueTouch(3, Engine::TouchPhase::Ended, pause);
            scene->input().QueueKey(Engine::Key::Escape, true);
            scene->input().QueueKey(Engine::Key::Escape, false);
        }
        scene->RunFrames(1, 1.0f / 60.0f);
        if (GameManager::IsGameActive()) {
            EXPECT_GT(scene->time().timeScale, 0.0f) << "paused at frame " << frame;
        }
        // Keeps the first result seen, because the level starts afresh after the win and the
        // session's own value need not outlast that.
        if (!result)
            result = GameManager::Manager<SessionManager>().LastResult();
    }
    ASSERT_FALSE(demo->Playing()) << "the demonstration never ended";
    EXPECT_EQ(result, GameResult::Win);
    // Nothing booked: the level and the money are as paid, in memory and on disk.
    EXPECT_EQ(Progress().GetCurrentLevel(), kLevel);
    EXPECT_EQ(Progress().GetCurrentMoney(), 120 - kPrice);
    EXPECT_EQ(Saved().Level, kLevel);
    EXPECT_EQ(Saved().Money, 120 - kPrice);
    EXPECT_FALSE(std::filesystem::exists(dataDir / "records.data")) << "a demonstration earns no objectives";
    // The banner is gone and the level runs again for the player, who can pause it.
    Frames(5);
    EXPECT_TRUE(GameManager::IsGameActive());
    EXPECT_EQ(Named("DemonstrationLabel"), nullptr);
    // The level running now is the player's own, so its win has to count again.
    EXPECT_TRUE(GameManager::Manager<SessionManager>().bookWins);
    Tap("PauseButton");
    EXPECT_EQ(scene->time().timeScale, 0.0f);
}

TEST_F(DemonstrationTest, RefusedWithLessMoneyThanThePrice) {
    // Nothing at all, and 49, one short of the price.
    for (int money : {0, kPrice - 1}) {
        SCOPED_TRACE(money);
        StartPaused(money);
        const auto* button = Named("ShowMeButton")->GetComponent<Engine::UI::Button>();
        EXPECT_FALSE(button->interactable);
        Tap("ShowMeButton");
        // Called directly because a button that is not interactable would hide a missing check in
        // Play itself.
        EXPECT_FALSE(demo->Play(kPrice, kLevel)) << "the entry point refuses too";
        EXPECT_FALSE(demo->Playing());
        EXPECT_EQ(Progress().GetCurrentMoney(), money);
        EXPECT_EQ(scene->time().timeScale, 0.0f) << "still paused";
        // Ends this game before the next amount starts another; the button and demo pointers are
        // invalid from here until StartPaused sets demo again.
        scene.reset();
    }
}

TEST_F(DemonstrationTest, TheExactPriceIsEnoughAndALevelWithoutASolutionIsRefused) {
    StartPaused(kPrice);
    EXPECT_TRUE(Named("ShowMeButton")->GetComponent<Engine::UI::Button>()->interactable);
    // The money would be enough, so only the missing solution can be the reason. This comes before
    // the tap, which spends it all, and the line after shows that a refusal costs nothing.
    EXPECT_FALSE(demo->Play(kPrice, kLevel + 1));
    EXPECT_EQ(Progress().GetCurrentMoney(), kPrice);
    Tap("ShowMeButton");
    EXPECT_TRUE(demo->Playing());
    EXPECT_EQ(Progress().GetCurrentMoney(), 0);
    // A price of 0 rules out the empty purse as the reason, and this level has a solution, which
    // leaves the demonstration already playing.
    EXPECT_FALSE(demo->Play(0, kLevel)) << "one demonstration at a time";
}

}  // namespace
