/*
 * Plays the real managers through whole runs in the fixture's small world and checks what they
 * spawn, count and save. Choosing a level is tested alone; the other tests add levels, put a save
 * file in place where they need one, and call BuildMain, whose first frame loads the progress and
 * creates the world. Levels and save file must therefore be ready before that call. After it, the
 * tests drive the game with StartGame, StopGame and ResetGame, and advance the clock in frames of
 * 0.02 s.
 */
#include <gtest/gtest.h>

#include "game/flow/world_fixture.h"

namespace {
using namespace Game::Managers;
using Game::World::Levels::BotData;
using Game::World::Levels::LevelData;
using QfTest::LevelLayout;

TEST(LevelChoice, FirstLevelsThenTheCyclingListForEver) {
    // Only the addresses of these levels are compared, so they can stay empty.
    LevelData l[7];
    const std::vector<const LevelData*> first = {&l[0], &l[1], &l[2]};
    const std::vector<const LevelData*> cycling = {&l[3], &l[4], &l[5], &l[6]};
    // With three first levels and four cycling ones, level n from 4 up takes cycling entry (n - 4)
    // % 4. Level 8 gives 0 and so l[3], level 11 gives 3 and so l[6], and level 1000 gives 996 % 4
    // = 0, which is l[3] again.
    const std::pair<int, const LevelData*> cases[] = {
        {1, &l[0]}, {3, &l[2]}, {4, &l[3]},  {7, &l[6]},
        {8, &l[3]}, {9, &l[4]}, {11, &l[6]}, {1000, &l[3 + (1000 - 4) % 4]},
    };
    for (auto [level, expected] : cases)
        EXPECT_EQ(&WorldManager::ChooseLevel(level, first, cycling), expected) << level;
    // With an empty first list the cycle begins at level 1, so level 2 takes entry (2 - 1) % 4 =
    // 1, which is l[4].
    EXPECT_EQ(&WorldManager::ChooseLevel(2, {}, cycling), &l[4]) << "no first levels: every level cycles";
    // Level 4 lies past the three first levels and there is nothing to cycle through. Level
    // numbers start at 1, so 0 is refused as well.
    EXPECT_THROW(WorldManager::ChooseLevel(4, first, {}), std::out_of_range);
    EXPECT_THROW(WorldManager::ChooseLevel(0, first, cycling), std::out_of_range);
}

class WorldTest : public QfTest::WorldFixture {};

TEST_F(WorldTest, CreatingTheWorldSpawnsTheLevelThePlayerAndOneBotPerSpawnPoint) {
    AddLevel({.playerPosition = {1, 0, 2}, .bots = 3, .firstBotInactive = true});
    AddLevel({}, true);
    BuildMain();
    ASSERT_NE(world->SpawnedLevel(), nullptr);
    // There is no save file, so the game begins at level 1, the first entry of the first list.
    EXPECT_EQ(world->CurrentLevelSettings(), levels[0].get());
    Game::Actors::Actor* player = players->SpawnedActor();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsAlive());
    EXPECT_FLOAT_EQ(player->transform().Position().z, 2.0f);
    EXPECT_EQ(player->Component<Game::Actors::ActorSkinChanger>().CurrentSkinData(), &agentSkin);
    EXPECT_EQ(player->transform().Parent(), nullptr) << "actors sit at the top of the scene";

    ASSERT_EQ(enemies->SpawnedEnemies().size(), 3u) << "an inactive spawn point still spawns its bot";
    EXPECT_EQ(enemies->AliveEnemies().size(), 3u);
    // Children are listed in the order AddLevel created them, and the bots were spawned in that
    // order too, so index i means the same bot in both lists.
    Engine::Transform& points = *world->SpawnedLevel()->EnemyPositionsParent();
    for (int i = 0; i < 3; ++i) {
        BotData& d = *points.GetChild(i).gameObject().GetComponent<BotData>();
        Game::Actors::Actor* bot = enemies->SpawnedEnemies()[static_cast<std::size_t>(i)].Get();
        EXPECT_EQ(d.SpawnedActor(), bot);
        auto& ai = bot->Component<Game::Actors::AI::ActorAIController>();
        EXPECT_EQ(ai.PatrolCommands(), &d.commands) << "the very list, not a copy";
        EXPECT_EQ(ai.IsCivilian(), i % 2 == 1);
        EXPECT_EQ(bot->Component<Game::Actors::ActorSkinChanger>().CurrentSkinData(), &guardSkin);
        EXPECT_FLOAT_EQ(bot->transform().Position().x, 2.0f * i);
    }
}

TEST_F(WorldTest, BotDeathIsSeenThroughItsDescriptionAndTheDeadStillFinish) {
    AddLevel({.bots = 2});
    BuildMain();
    BotData& d =
        *world->SpawnedLevel()->EnemyPositionsParent()->GetChild(0).gameObject().GetComponent<BotData>();
    EXPECT_FALSE(d.IsBotDead());
    // A description whose bot was never spawned has no actor to ask, and it must answer "not dead"
    // rather than fail.
    BotData unspawned;
    EXPECT_FALSE(unspawned.IsBotDead());
    GameManager::StartGame();
    // The dead bot stays in the list of spawned enemies, so the finish hook still reaches it and
    // switches it off.
    d.SpawnedActor()->Kill();
    EXPECT_TRUE(d.IsBotDead());
    EXPECT_EQ(enemies->SpawnedEnemies().size(), 2u);
    GameManager::StopGame(GameResult::Lose);
    EXPECT_FALSE(d.SpawnedActor()->IsActive());
}

TEST_F(WorldTest, ALevelWithoutSpawnPointsTouchesOnlyThePlayer) {
    // The level still has its "Enemies" parent, only without children, so the enemy manager has
    // nothing to walk through.
    AddLevel({});
    BuildMain();
    EXPECT_TRUE(enemies->SpawnedEnemies().empty());
    GameManager::StartGame();
    EXPECT_TRUE(players->SpawnedActor()->IsActive());
    GameManager::StopGame(GameResult::Lose);
    EXPECT_FALSE(players->SpawnedActor()->IsActive());
}

TEST_F(WorldTest, NoLevelForTheSavedNumberStopsTheWorldsCreation) {
    AddLevel({});
    std::filesystem::create_directories(dataDir);
    // The save asks for level 2, but there is one first level and no cycling list, so choosing a
    // level throws. The frame catches and logs this, which is why BuildMain itself returns
    // normally.
    Engine::Files::WriteAllTextAtomic(dataDir / "local.data",
                                      Game::Managers::PlayerDataLoading::ToText({0, 2, 0}));
    Engine::LogCapture quiet;
    BuildMain();
    EXPECT_TRUE(quiet.ContainsFragment(Engine::LogLevel::Error, "no level for level number 2"))
        << "logged by the frame";
    EXPECT_EQ(world->SpawnedLevel(), nullptr);
    EXPECT_EQ(players->SpawnedActor(), nullptr) << "the managers after the world manager were not prepared";
}

TEST_F(WorldTest, ResetBuildsANewWorldAndTheOldOneGoesAtTheEndOfTheFrame) {
    AddLevel({.bots = 1});
    BuildMain();
    // These references turn empty once their actor is destroyed, which a raw pointer could not
    // show.
    Engine::Ref<Game::Actors::Actor> oldPlayer(players->SpawnedActor());
    Engine::Ref<Game::Actors::Actor> oldBot(enemies->SpawnedEnemies()[0]);
    GameManager::StartGame();
    GameManager::StopGame(GameResult::Lose);
    // The old and the new world exist side by side until the frame ends, so the new player must be
    // a different actor from the old one.
    GameManager::ResetGame();
    EXPECT_TRUE(oldPlayer) << "still there during the reset";
    EXPECT_NE(players->SpawnedActor(), oldPlayer.Get());
    Frames(1);
    EXPECT_FALSE(oldPlayer);
    EXPECT_FALSE(oldBot);
    // A level or actor left behind by the old world would raise this count.
    EXPECT_EQ(scene->RootCount(), 4) << "main object, level, player, bot";
}

TEST_F(WorldTest, AWinBooksTheLevelAndMoneyAndSavesThem) {
    AddLevel({});
    AddLevel({}, true);
    // Level 5 lies past the single first level, so the cycling one is played. The win turns {250,
    // 5} into 250 + 100 = 350 money and level 6.
    Engine::Files::WriteAllTextAtomic(dataDir / "local.data", PlayerDataLoading::ToText({250, 5, 0}));
    BuildMain();
    std::vector<int> changes;
    // Subscribed after the loading, so the list holds only changes made by the run itself: one,
    // with the new total and not the difference.
    playerData->MoneyAmountChanged.Subscribe([&](int m) { changes.push_back(m); });
    EXPECT_EQ(session->CurrentLevel(), 5);
    GameManager::StartGame();
    GameManager::StopGame(GameResult::Win);
    EXPECT_TRUE(session->IsWin());
    EXPECT_EQ(playerData->GetCurrentLevel(), 6);
    EXPECT_EQ(playerData->GetCurrentMoney(), 350);
    EXPECT_EQ(changes, (std::vector<int>{350}));
    EXPECT_EQ(session->CurrentLevel(), 5) << "still names the level just played";
    // Read back before any reset, so the record must have been written by the stop.
    const auto saved = PlayerDataLoading::FromText(SaveText());
    EXPECT_EQ(saved.Level, 6);
    EXPECT_EQ(saved.Money, 350);
}

TEST_F(WorldTest, ALossLeavesTheRecordButSavesIt) {
    AddLevel({});
    AddLevel({}, true);
    Engine::Files::WriteAllTextAtomic(dataDir / "local.data", PlayerDataLoading::ToText({250, 5, 0}));
    BuildMain();
    // With the loaded file deleted, the text found after the stop can only come from a new save.
    std::filesystem::remove(dataDir / "local.data");
    GameManager::StartGame();
    GameManager::StopGame(GameResult::Lose);
    EXPECT_FALSE(session->IsWin());
    const auto saved = PlayerDataLoading::FromText(SaveText());
    EXPECT_EQ(saved.Level, 5);
    EXPECT_EQ(saved.Money, 250);
}

TEST_F(WorldTest, TheClockEndsTheGameOnlyOnceTheLimitIsExceeded) {
    AddLevel({.maxLevelTime = 0.1f});
    BuildMain();
    GameManager::StartGame();
    // Reaching the limit is not enough to end the game. The sixth frame brings the clock to 0.12
    // s, and that ends it.
    Frames(5);  // exactly 0.1 s counted
    EXPECT_TRUE(GameManager::IsGameActive());
    EXPECT_NEAR(session->CurrentLevelTime(), 0.1f, 1e-5f);
    Frames(1);
    EXPECT_FALSE(GameManager::IsGameActive());
}

TEST_F(WorldTest, WithoutATimeLimitTheClockStaysAtZero) {
    AddLevel({.maxLevelTime = 0.05f});
    BuildMain();
    session->hasMaxLevelTime = false;
    GameManager::StartGame();
    // Twenty frames make 0.4 s, eight times the limit, so a clock that still ran would have ended
    // the game.
    Frames(20);
    EXPECT_TRUE(GameManager::IsGameActive());
    EXPECT_EQ(session->CurrentLevelTime(), 0.0f);
}

TEST_F(WorldTest, TheClockCountsUnscaledTimeAndSurvivesAFrozenTimeScale) {
    AddLevel({.maxLevelTime = 1.0f});
    BuildMain();
    GameManager::StartGame();
    scene->time().timeScale = 0.5f;
    Frames(10);
    // Ten frames last 0.2 s in real time. A clock that used the scaled time would show only 0.1 s
    // at half speed.
    EXPECT_NEAR(session->CurrentLevelTime(), 0.2f, 1e-4f);
    scene->time().timeScale = 0.0f;
    Frames(10);
    EXPECT_NEAR(session->CurrentLevelTime(), 0.2f, 1e-4f)
        << "a paused game neither counts nor breaks the clock";
    scene->time().timeScale = 1.0f;
    Frames(1);
    // The clock goes on from where it stood, 0.2 + 0.02 = 0.22 s, without catching up on the ten
    // paused frames.
    EXPECT_NEAR(session->CurrentLevelTime(), 0.22f, 1e-4f);
}

}  // namespace

namespace {
using namespace Game::Managers;

class ProgressFileTest : public QfTest::WorldFixture {};

TEST_F(ProgressFileTest, TheFirstStartHasNoFileAndTheFirstStopWritesIt) {
    AddLevel({});
    AddLevel({}, true);
    BuildMain();
    EXPECT_EQ(playerData->GetCurrentLevel(), 1);
    EXPECT_EQ(playerData->GetCurrentMoney(), 0);
    // Starting with a new record writes nothing; the file first appears at the stop, with 0 + 100
    // money and level 1 + 1 = 2.
    EXPECT_FALSE(std::filesystem::exists(dataDir / "local.data"));
    GameManager::StartGame();
    GameManager::StopGame(GameResult::Win);
    EXPECT_EQ(SaveText(), PlayerDataLoading::ToText({100, 2, 0}));
}

TEST_F(ProgressFileTest, TheSavedTextIsTheRecordInThePersistenceFormat) {
    const std::string text = PlayerDataLoading::ToText({350, 6, 0});
    // Looks only for the names, so the layout of the format may change as long as the text can be
    // read back.
    EXPECT_NE(text.find("PlayerData"), std::string::npos) << text;
    EXPECT_NE(text.find("Money"), std::string::npos) << text;
    const PlayerData back = PlayerDataLoading::FromText(text);
    EXPECT_EQ(back.Money, 350);
    EXPECT_EQ(back.Level, 6);
    EXPECT_EQ(back.NearMissCount, 0);
}

TEST_F(ProgressFileTest, LoadingLogsTheWholeText) {
    AddLevel({});
    // Level 1 is the only one this world can build, and the near misses differ from a new record's
    // 0, so the last check proves that they were loaded.
    const std::string text = PlayerDataLoading::ToText({7, 1, 3});
    Engine::Files::WriteAllTextAtomic(dataDir / "local.data", text);
    Engine::LogCapture capture;
    BuildMain();
    // Contains is given the whole message here, not a fragment, so a shortened text would fail.
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Info, "World loaded: \n " + text));
    EXPECT_EQ(playerData->Data().NearMissCount, 3);
}

TEST_F(ProgressFileTest, AnUnreadableFileIsKeptAsideAndANewRecordIsUsed) {
    const std::string good = PlayerDataLoading::ToText({250, 5, 0});
    // Covers text in no known form, a record cut off in the middle, an empty file, a text without
    // a record, and a well-formed record whose level of -3 is out of range.
    const std::string cases[] = {"this is not a save", good.substr(0, good.size() / 2), "", "{}",
                                 PlayerDataLoading::ToText({1, -3, 0})};
    AddLevel({});
    AddLevel({}, true);
    int n = 0;
    for (const std::string& bad : cases) {
        SCOPED_TRACE(n);
        // Ends the previous case's game before its folder is wiped, so that each case begins
        // without a kept file.
        scene.reset();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Engine::Files::WriteAllTextAtomic(dataDir / "local.data", bad);
        Engine::LogCapture capture;
        BuildMain();
        EXPECT_EQ(playerData->GetCurrentLevel(), 1);
        EXPECT_TRUE(capture.ContainsFragment(Engine::LogLevel::Error, "is not a progress record"));
        EXPECT_FALSE(std::filesystem::exists(dataDir / "local.data"));
        // An assertion, because the next check dereferences the text it reads and must not run
        // without the file.
        ASSERT_TRUE(std::filesystem::exists(dataDir / "local.data.unreadable"));
        EXPECT_EQ(*Engine::Files::ReadAllText(dataDir / "local.data.unreadable"), bad)
            << "kept byte for byte";
        GameManager::StartGame();
        GameManager::StopGame(GameResult::Lose);
        // Even a loss saves the record, so local.data exists again and holds the new level 1.
        EXPECT_EQ(PlayerDataLoading::FromText(SaveText()).Level, 1)
            << "the new record is saved beside the old file";
        ++n;
    }
}

}  // namespace
