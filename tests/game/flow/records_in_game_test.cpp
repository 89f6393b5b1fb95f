#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "game/content/shipped_game_fixture.h"

#include "engine/core/files.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/actors/game_world_service.h"
#include "game/actors/i_game_world.h"
#include "game/flow/game_manager.h"
#include "game/flow/player_data_loading.h"
#include "game/flow/player_data_manager.h"
#include "game/flow/player_manager.h"
#include "game/flow/records_file.h"
#include "game/flow/records_manager.h"
#include "game/flow/screens/level_select_view.h"
#include "game/flow/screens/objectives_view.h"
#include "game/flow/session_manager.h"
#include "game/flow/world_manager.h"
#include "windowed_ui/core/root_ui.h"
#include "windowed_ui/core/ui_window.h"

namespace {
namespace fs = std::filesystem;
using namespace Game::Managers;
using Game::UI::LevelSelectView;
using Game::UI::ObjectivesView;
using WindowedUI::Core::RootUI;
using WindowedUI::Core::WindowState;

ObjectiveSet Set(std::initializer_list<Objective> objectives) {
    ObjectiveSet s;
    for (Objective o : objectives)
        s.Add(o);
    return s;
}
const ObjectiveSet kAll = Set({Objective::Finish, Objective::Unseen, Objective::Par});

// The shipped game played from its home screen, with the records file beside the progress.
struct RecordsInGameTest : QfTest::ShippedGameTest {
    // Saves the progress (level and money) and, when given, the records, then builds the game.
    void Start(int savedLevel, int money = 0, const Records* records = nullptr) {
        Engine::Files::WriteAllTextAtomic(dataDir / "local.data",
                                          PlayerDataLoading::ToText({money, savedLevel, 0}));
        if (records) {
            ASSERT_TRUE(RecordsFile::Save(*records, Engine::DataDirectory(dataDir)));
        }
        StartGame(0);
        Frames(20);  // the home window's fade-in
    }
    // Loads the content from a copy of the assets whose first level has `parTime` seconds of par.
    void UseFirstLevelPar(float parTime) {
        const fs::path assets = dataDir / "assets";
        fs::copy(QF_ASSETS_DIR, assets, fs::copy_options::recursive);
        const fs::path level = assets / "levels" / "level01.json";
        std::string text = *Engine::Files::ReadAllText(level);
        const std::regex par(R"("parTime": [0-9.]+)");
        ASSERT_TRUE(std::regex_search(text, par));
        text = std::regex_replace(text, par, "\"parTime\": " + std::to_string(parTime));
        std::ofstream(level) << text;
        content = Game::Content::GameContent::Load(assets / "catalog.json");
    }
    void PlayFromHome() {
        Tap("StartButton");
        ASSERT_TRUE(GameManager::IsGameActive());
        Frames(30);
    }
    void WalkOntoFinish() {
        Engine::GameObject* finish = scene->Find("Finish");
        ASSERT_NE(finish, nullptr);
        GameManager::Manager<PlayerManager>().SpawnedActor()->transform().SetPosition(
            finish->transform().Position());
        Frames(3);
        ASSERT_FALSE(GameManager::IsGameActive());
    }
    // The report a bot's run-out detection timer or a kill in the open makes.
    void ReportCrime(bool chase) {
        scene->GetSystem<Game::Actors::GameWorldService>()->World()->NotifyNpcsAboutCrime(chase);
    }
    RecordsManager& RecordsOf() { return GameManager::Manager<RecordsManager>(); }
    PlayerData SavedProgress() {
        return PlayerDataLoading::FromText(*Engine::Files::ReadAllText(dataDir / "local.data"));
    }
    Records SavedRecords() { return RecordsFile::Load(Engine::DataDirectory(dataDir)); }
    WindowState State(const char* window) { return RootUI::MainUI()->GetWindow(window)->CurrentState(); }
    template <class View>
    View& ViewOn(const char* window) {
        View* view = RootUI::MainUI()->GetWindow(window)->GetView<View>();
        EXPECT_NE(view, nullptr);
        return *view;
    }
};

// Each objective won and missed in a real game; only wins are booked and saved.
TEST_F(RecordsInGameTest, AGameEarnsTheObjectivesItsPlayShows) {
    struct Case {
        const char* why;
        float par;                                       // 0: the level's own (its time limit)
        std::function<void(RecordsInGameTest&)> during;  // while the game runs
        bool win;
        ObjectiveSet earned;
        bool unseen;
    };
    const std::vector<Case> cases = {
        {"won unseen within par", 0.0f, nullptr, true, kAll, true},
        {"a detection timer ran out", 0.0f, [](RecordsInGameTest& t) { t.ReportCrime(true); }, true,
         Set({Objective::Finish, Objective::Par}), false},
        {"a kill in the open that nobody saw", 0.0f, [](RecordsInGameTest& t) { t.ReportCrime(false); }, true,
         kAll, true},
        {"over par", 0.5f, [](RecordsInGameTest& t) { t.Frames(40); }, true,
         Set({Objective::Finish, Objective::Unseen}), true},
        {"lost", 0.0f, nullptr, false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        scene.reset();
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        if (c.par > 0.0f)
            UseFirstLevelPar(c.par);
        Start(1);
        PlayFromHome();
        if (c.during)
            c.during(*this);
        if (c.win)
            WalkOntoFinish();
        else
            GameManager::StopGame(GameResult::Lose);
        ASSERT_TRUE(RecordsOf().LastGame());
        EXPECT_EQ(RecordsOf().LastGame()->earned, c.earned);
        EXPECT_EQ(RecordsOf().LastGame()->outcome.unseen, c.unseen);
        EXPECT_EQ(SavedRecords().Level(1).won, c.earned);
        EXPECT_EQ(fs::exists(dataDir / "records.data"), c.win) << "only a win writes the records";
    }
}

// A crime reported once the game is over (a bot still watching the win screen) costs nothing.
TEST_F(RecordsInGameTest, ReportsAfterTheGameStopsDoNotCount) {
    Start(1);
    PlayFromHome();
    WalkOntoFinish();
    ReportCrime(true);
    EXPECT_TRUE(RecordsOf().LastGame()->outcome.unseen);
    EXPECT_EQ(SavedRecords().Level(1).won, kAll);
}

// The win window lights the objectives of this game, popping them in; an objective won only in
// an earlier game shows dim.
TEST_F(RecordsInGameTest, TheWinWindowPopsInTheObjectivesJustEarned) {
    Records before;
    before.levels[1] = {Set({Objective::Finish, Objective::Unseen}), 50.0f};
    Start(1, 0, &before);
    PlayFromHome();
    ReportCrime(true);  // a run-out timer: this game is not unseen
    WalkOntoFinish();
    Frames(100);  // the win window's delay and pop-in
    ASSERT_EQ(State("WinWindow"), WindowState::Opened);
    auto& view = ViewOn<ObjectivesView>("WinWindow");
    EXPECT_EQ(view.StateOf(Objective::Finish), ObjectivesView::MarkState::EarnedNow);
    EXPECT_EQ(view.StateOf(Objective::Unseen), ObjectivesView::MarkState::WonBefore);
    EXPECT_EQ(view.StateOf(Objective::Par), ObjectivesView::MarkState::EarnedNow);
    EXPECT_EQ(RecordsOf().LastGame()->firstTime, Set({Objective::Par}));
    // Opened from its first frame on, the pops run over the next second; the dim mark stays put.
    auto scale = [&](const char* mark) { return Named(mark)->transform().LocalScale().x; };
    EXPECT_FLOAT_EQ(scale("UnseenMark"), 1.0f);
    EXPECT_EQ(Named("UnseenMark")->GetComponent<Engine::UI::Image>()->color, view.wonBeforeColor);
    Frames(60);
    EXPECT_FLOAT_EQ(scale("FinishMark"), 1.0f);
    EXPECT_FLOAT_EQ(scale("ParMark"), 1.0f);
    EXPECT_EQ(Named("ParMark")->GetComponent<Engine::UI::Image>()->color, view.earnedColor);
    EXPECT_EQ(Named("ParLabel")->GetComponent<Engine::UI::Text>()->GetText(), "UNDER 8 s");
}

TEST_F(RecordsInGameTest, TheMarksStartHiddenAndPopOneAfterTheOther) {
    Start(1);
    PlayFromHome();
    WalkOntoFinish();
    // Frames up to the window's opening, then the scale of each mark as the pops play.
    auto scale = [&](const char* mark) { return Named(mark)->transform().LocalScale().x; };
    while (State("WinWindow") != WindowState::Opening && State("WinWindow") != WindowState::Opened)
        Frames(1);
    EXPECT_FLOAT_EQ(scale("FinishMark"), 0.0f);
    EXPECT_FLOAT_EQ(scale("ParMark"), 0.0f);
    Frames(35);  // 0.7 s: the first pop is under way, the third has not begun
    EXPECT_GT(scale("FinishMark"), 0.0f);
    EXPECT_FLOAT_EQ(scale("ParMark"), 0.0f);
    Frames(50);
    for (const char* mark : {"FinishMark", "UnseenMark", "ParMark"})
        EXPECT_FLOAT_EQ(scale(mark), 1.0f) << mark;
}

// An earlier level played again: its win pays and books objectives, the saved level stays, and
// the next levels lead back to the saved one.
TEST_F(RecordsInGameTest, AnEarlierLevelsWinPaysButLeavesTheSavedLevel) {
    Start(3, 250);
    auto& progress = GameManager::Manager<PlayerDataManager>();
    EXPECT_FALSE(progress.SelectLevel(4)) << "a level not reached is locked";
    EXPECT_FALSE(progress.SelectLevel(0));
    EXPECT_FALSE(progress.IsReplaying());
    Tap("LevelsButton");
    Frames(20);
    Tap("LevelCell0");
    ASSERT_TRUE(GameManager::IsGameActive());
    EXPECT_EQ(GameManager::Manager<SessionManager>().CurrentLevel(), 1);
    Frames(30);
    WalkOntoFinish();
    EXPECT_EQ(SavedProgress().Level, 3);
    EXPECT_EQ(SavedProgress().Money, 350);
    EXPECT_EQ(SavedRecords().Level(1).won, kAll);
    EXPECT_EQ(GameManager::Manager<SessionManager>().CurrentLevel(), 1);

    // NEXT plays level 2, still without moving the saved level; its win leads back to level 3.
    GameManager::ResetGame();
    Frames(20);
    EXPECT_EQ(GameManager::Manager<SessionManager>().CurrentLevel(), 2);
    PlayFromHome();
    GameManager::StopGame(GameResult::Lose);
    GameManager::ResetGame();
    Frames(20);
    EXPECT_EQ(GameManager::Manager<SessionManager>().CurrentLevel(), 2) << "a loss replays the chosen level";
    PlayFromHome();
    WalkOntoFinish();
    EXPECT_EQ(SavedProgress().Level, 3);
    EXPECT_EQ(SavedProgress().Money, 450);
    EXPECT_FALSE(progress.IsReplaying());
    GameManager::ResetGame();
    Frames(20);
    EXPECT_EQ(GameManager::Manager<SessionManager>().CurrentLevel(), 3);
    PlayFromHome();
    WalkOntoFinish();
    EXPECT_EQ(SavedProgress().Level, 4) << "the saved level's own win raises it as ever";
}

// A player from before the records file: the progress loads, plays and is raised as ever, and
// the first win writes the records.
TEST_F(RecordsInGameTest, AnOldProgressFileAloneStillLoadsAndPlays) {
    Start(2, 100);
    EXPECT_FALSE(fs::exists(dataDir / "records.data"));
    EXPECT_EQ(GameManager::Manager<SessionManager>().CurrentLevel(), 2);
    PlayFromHome();
    WalkOntoFinish();
    EXPECT_EQ(SavedProgress().Level, 3);
    EXPECT_EQ(SavedProgress().Money, 200);
    EXPECT_EQ(SavedRecords().Level(2).won.Count(), 3);
    EXPECT_FALSE(fs::exists(dataDir / "records.data.unreadable"));
}

// The level select from the home screen: levels up to the saved one open with their marks, the
// later ones locked; tapping an open one plays it.
TEST_F(RecordsInGameTest, TheLevelSelectOpensReachedLevelsAndPlaysTheTappedOne) {
    Records records;
    records.levels[1] = {kAll, 20.0f};
    records.levels[2] = {Set({Objective::Finish}), 12.0f};
    Start(3, 0, &records);
    Tap("LevelsButton");
    Frames(20);
    ASSERT_EQ(State("LevelSelectWindow"), WindowState::Opened);
    EXPECT_NE(State("HomeWindow"), WindowState::Opened);
    auto& view = ViewOn<LevelSelectView>("LevelSelectWindow");
    const auto& cells = view.Cells();
    ASSERT_GE(cells.size(), 4u);
    auto wonMarks = [&](std::size_t i) {
        int n = 0;
        for (const auto& mark : cells[i].marks)
            n += mark->gameObject().ActiveInHierarchy() && mark->color == view.markWonColor ? 1 : 0;
        return n;
    };
    EXPECT_EQ(cells[0].level, 1);
    EXPECT_EQ(wonMarks(0), 3);
    EXPECT_EQ(wonMarks(1), 1);
    EXPECT_EQ(wonMarks(2), 0);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(cells[i].button->interactable, i < 3) << "level " << i + 1;

    Tap("LevelCell3");  // locked: nothing happens
    EXPECT_EQ(State("LevelSelectWindow"), WindowState::Opened);
    EXPECT_FALSE(GameManager::IsGameActive());
    Tap("LevelCell1");
    EXPECT_TRUE(GameManager::IsGameActive());
    EXPECT_EQ(GameManager::Manager<SessionManager>().CurrentLevel(), 2);
    Frames(30);
    EXPECT_EQ(State("PlayTimeWindow"), WindowState::Opened);
    EXPECT_EQ(State("LevelSelectWindow"), WindowState::Closed);
    EXPECT_EQ(State("HomeWindow"), WindowState::Closed);
    EXPECT_EQ(GameManager::Manager<PlayerDataManager>().GetSavedLevel(), 3);
}

// Portrait and landscape lay the grid out in another shape; either way every cell of a page
// lies on screen, and the pages reach every level of the first list.
TEST_F(RecordsInGameTest, TheLevelGridFitsBothOrientationsAndPagesThroughAllLevels) {
    Start(13);
    Tap("LevelsButton");
    Frames(20);
    auto& view = ViewOn<LevelSelectView>("LevelSelectWindow");
    const int levels = static_cast<int>(GameManager::Manager<WorldManager>().firstLevels.size());
    EXPECT_GE(view.PageCount(), 1);
    Tap("LevelSelectBack");
    Frames(20);
    view.cellSize = 300.0f;  // cells this big page the shipped levels
    Tap("LevelsButton");
    Frames(20);
    for (const auto& screen :
         {Engine::Screen{540, 960}, Engine::Screen{960, 540}, Engine::Screen{400, 1000}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        scene->screen() = screen;
        Frames(2);
        EXPECT_GT(view.PageCount(), 1);
        std::vector<int> seen;
        for (int page = 0; page < view.PageCount(); ++page) {
            view.ShowPage(page);
            Frames(1);
            for (const auto& cell : view.Cells()) {
                if (cell.level == 0)
                    continue;
                seen.push_back(cell.level);
                const Engine::UI::Rect r = cell.rect->ScreenRect();
                EXPECT_GE(r.min.x, 0.0f);
                EXPECT_GE(r.min.y, 0.0f);
                EXPECT_LE(r.max.x, static_cast<float>(screen.width));
                EXPECT_LE(r.max.y, static_cast<float>(screen.height));
            }
        }
        ASSERT_EQ(static_cast<int>(seen.size()), levels);
        for (int i = 0; i < levels; ++i)
            EXPECT_EQ(seen[static_cast<std::size_t>(i)], i + 1);
    }
}

}  // namespace
