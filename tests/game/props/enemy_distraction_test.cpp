/*
 * Puts a bait among bots in a test scene and checks, frame by frame, which bots it draws, what a
 * drawn bot does and when it is let go. Activate only switches the bait on; in the next frame bots
 * in reach enter FollowBaitState, and at the deactivator they change to DisarmBaitState, whose
 * work runs ActiveValue down to 0. The link is kept on both sides, in the bait's two lists and in
 * the bot's Data().Bait, so the tests look at both. BaitTest builds the bait, and the two
 * parametrised fixtures add their cases to it. Tests with their own tuning register it before they
 * spawn a bot.
 */
#include "game/props/enemy_distraction.h"

#include <ostream>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/game_object.h"
#include "game/bots/bot_world_fixture.h"
#include "game/bots/chase_player_state.h"
#include "game/bots/disarm_bait_state.h"
#include "game/bots/follow_bait_state.h"
#include "game/bots/idle_state.h"

namespace {
using namespace QfTest;
using namespace Game::Actors;
using namespace Game::Actors::AI;
using Game::World::EnemyDistraction;

// A bait at the origin: its disc (hidden while off) centred there, its deactivator 1 unit
// towards -z.
class BaitTest : public BotWorld {
  protected:
    EnemyDistraction* bait = nullptr;
    Engine::GameObject* disc = nullptr;

    void SetUp() override {
        BotWorld::SetUp();
        Engine::GameObject& root = scene.CreateObject("bait");
        disc = &scene.CreateObject("disc", &root.transform());
        disc->SetActive(false);
        Engine::GameObject& spot = scene.CreateObject("deactivator", &root.transform());
        spot.transform().SetLocalPosition({0.0f, 0.0f, -1.0f});
        bait = &root.AddComponent<EnemyDistraction>();
        bait->distractionRadius = 3.0f;
        // Counted in seconds of one bot's work: it is the value ActiveValue starts from on
        // Activate, so two bots use it up in 1.5 s.
        bait->disableTime = 3.0f;
        // Despite the field's name, this is the disc that Activate shows and scales and that is
        // hidden again when the bait goes off.
        bait->destructor = Engine::Ref<Engine::Transform>(&disc->transform());
        bait->deactivator = Engine::Ref<Engine::Transform>(&spot.transform());
        SpawnPlayer({8, 0, 8});
    }
    // Reads the bot's side of the link only; the bait's own side is AffectedEnemies.
    bool Attracted(Actor& bot) const { return Ai(bot).Data().Bait == bait; }
};

TEST_F(BaitTest, SwitchingOnShowsTheDiscAndDrawsEveryBotInReachLastSpawnedFirst) {
    Actor& a = SpawnBot({2, 0, 0});
    Actor& far = SpawnBot({6, 0, 0});
    Actor& b = SpawnBot({0, 0, 2.5f});
    Actor& c = SpawnBot({-1, 0, 1});
    EXPECT_FALSE(bait->IsActive());
    EXPECT_EQ(bait->Position(), glm::vec3(0, 0, -1)) << "used at its deactivator";

    bait->Activate();
    EXPECT_TRUE(bait->IsActive());
    EXPECT_TRUE(disc->ActiveSelf());
    // The disc spans the diameter of the radius: 2 * 3 = 6 in x and z.
    EXPECT_EQ(disc->transform().LocalScale(), glm::vec3(6.0f, 0.06f, 6.0f));
    EXPECT_FLOAT_EQ(bait->ActiveValue(), 3.0f);
    // All four start in the unaffected list, even those in reach, because drawing waits for the
    // next frame.
    EXPECT_EQ(bait->UnAffectedEnemies().size(), 4u);

    Frames(1);
    // The order is the reverse of spawning, not nearest first: by distance c (1.41) would be
    // followed by a (2) and then b (2.5).
    const std::vector<Engine::Ref<Actor>> drawn{&c, &b, &a};
    EXPECT_EQ(bait->AffectedEnemies(), drawn);
    for (Actor* bot : {&a, &b, &c}) {
        EXPECT_NE(StateOf<FollowBaitState>(*bot), nullptr);
        EXPECT_TRUE(Attracted(*bot));
    }
    EXPECT_NE(StateOf<IdleState>(far), nullptr);
    EXPECT_EQ(bait->UnAffectedEnemies(), std::vector<Engine::Ref<Actor>>{&far});

    bait->Activate();
    EXPECT_EQ(bait->AffectedEnemies().size(), 3u) << "switching on while on changes nothing";
}

TEST_F(BaitTest, ABotWalkingIntoTheRadiusIsDrawnButAChasingOneIsNotMarked) {
    Actor& walker = SpawnBot({6, 0, 0});
    Actor& chaser = SpawnBot({-6, 0, 0});
    bait->Activate();
    Frames(5);
    EXPECT_TRUE(bait->AffectedEnemies().empty());

    Ai(chaser).SetChasing();
    Path(chaser).MoveTo({6, 0, -1}, 6.0f);  // straight through the disc
    Path(walker).MoveTo({0, 0, 0}, 3.0f);
    const int frames = FramesUntil([&] { return StateOf<FollowBaitState>(walker) != nullptr; }, 120);
    EXPECT_LT(frames, 120);
    // Together the bounds allow 2.9 to 3 units from the origin. They also show that the radius is
    // measured from the bait's root and not from its deactivator: along this path, 3 units from
    // (0, 0, -1) is reached only at x = 2.83, which would fail the lower bound.
    EXPECT_LT(glm::distance(walker.transform().Position(), glm::vec3(0.0f)), 3.0f);
    EXPECT_GT(glm::distance(walker.transform().Position(), glm::vec3(0.0f)), 2.9f) << "drawn as it entered";
    Frames(40);
    EXPECT_NE(StateOf<ChasePlayerState>(chaser), nullptr);
    EXPECT_FALSE(Attracted(chaser));
    // The chaser has to stay in the unaffected list, since the last step relies on the bait
    // looking at it again in a later frame.
    ASSERT_EQ(bait->UnAffectedEnemies(), std::vector<Engine::Ref<Actor>>{&chaser}) << "not marked";

    Path(chaser).MoveTo({0, 0, 1}, 6.0f);
    Frames(60);
    ASSERT_LT(glm::distance(chaser.transform().Position(), glm::vec3(0.0f)), 3.0f);
    // Leaving the chase is the only thing that changes here: the bot already stood within the
    // radius and was passed over while it chased.
    Ai(chaser).SetState("Patrol");
    Frames(1);
    EXPECT_NE(StateOf<FollowBaitState>(chaser), nullptr) << "drawn once it no longer chases";
}

// A drawn bot stands confused with an angry marker, walks to the deactivator, and there works
// on it with the marker hidden.
TEST_F(BaitTest, AFollowingBotStandsConfusedThenWalksToTheDeactivatorAndDisarms) {
    Actor& bot = SpawnBot({2.5f, 0, 0});
    // The bot is given a walk before it is drawn, so the Stay below shows that following stops a
    // bot on the move.
    Path(bot).MoveTo({9, 0, 0}, 1.0f);
    bait->Activate();
    Frames(1);
    ASSERT_NE(StateOf<FollowBaitState>(bot), nullptr);
    EXPECT_TRUE(Marker(bot).IsShown());
    EXPECT_EQ(Path(bot).GetMoveType(), MoveType::Stay);
    const glm::vec3 stood = bot.transform().Position();
    Frames(55);
    EXPECT_EQ(bot.transform().Position(), stood) << "confused for a second";
    const int frames = FramesUntil([&] { return StateOf<DisarmBaitState>(bot) != nullptr; }, 240);
    ASSERT_LT(frames, 240);
    // The target is the deactivator and not the centre of the disc: a bot at the origin would be 1
    // unit away and fail.
    EXPECT_LT(glm::distance(bot.transform().Position(), glm::vec3(0, 0, -1)), 0.5f);
    EXPECT_FALSE(Marker(bot).IsShown());
    EXPECT_EQ(Path(bot).GetMoveType(), MoveType::Stay);
    Frames(1);
    EXPECT_LT(bait->ActiveValue(), 3.0f) << "work has begun";
}

TEST_F(BaitTest, ABotAlreadyAtTheDeactivatorDisarmsOnItsFirstUpdateWhileConfused) {
    Actor& bot = SpawnBot({0.2f, 0, -1});
    bait->Activate();
    // Three frames are far less than the second of confusion, so the arrival check cannot be
    // waiting for the confusion to end.
    Frames(3);
    EXPECT_NE(StateOf<DisarmBaitState>(bot), nullptr);
    EXPECT_FALSE(Marker(bot).IsShown());
}

TEST_F(BaitTest, ALeftFollowStateHidesTheMarkerOnlyWhileConfused) {
    Actor& confused = SpawnBot({2, 0, 1});
    Actor& walking = SpawnBot({-2.5f, 0, 1});
    bait->Activate();
    Frames(1);
    // Forces the bot out of FollowBaitState from outside while its confusion still runs, the case
    // in which leaving hides the marker.
    Ai(confused).SetLookingAtPlayer();
    EXPECT_FALSE(Marker(confused).IsShown());
    // Long enough for the confusion to run out, yet too short to arrive: this bot has about 3.2
    // units to walk from (-2.5, 0, 1) to the deactivator.
    Frames(70);
    ASSERT_NE(StateOf<FollowBaitState>(walking), nullptr);
    ASSERT_LT(StateOf<FollowBaitState>(walking)->ConfusedTimeLeft(), 0.0f);
    Ai(walking).SetLookingAtPlayer();
    EXPECT_TRUE(Marker(walking).IsShown()) << "a walking bot keeps its marker";
}

struct ConfusionCase {
    // Both are in seconds.
    float frame, confusedTime;
    int confusedFrames;  // frames after the one that draws the bot before it walks
};
std::ostream& operator<<(std::ostream& os, const ConfusionCase& c) {
    return os << c.confusedTime << " s in frames of " << c.frame << " s";
}

class ConfusionTest : public BaitTest, public ::testing::WithParamInterface<ConfusionCase> {};

// However the frames fall, the bot walks in the frame its confusion runs out, also when that
// lands exactly on zero, then disarms with its marker hidden. No confusion walks at once.
TEST_P(ConfusionTest, TheBotWalksOnceTheConfusionIsOverAndDisarms) {
    const ConfusionCase& c = GetParam();
    // Sets the limit on a frame's time to the frame length itself, so that a long frame of 0.5 s
    // counts in full.
    scene.time().maximumDeltaTime = c.frame;
    BotTuning tuning;
    tuning.confusedTime = c.confusedTime;
    RegisterStates(tuning);
    Actor& bot = SpawnBot({2.5f, 0, 0});
    bait->Activate();
    scene.Frame(c.frame);
    ASSERT_NE(StateOf<FollowBaitState>(bot), nullptr);
    // Each pass checks first and then runs a frame, so after the loop the bot has had the drawing
    // frame plus confusedFrames more.
    for (int i = 0; i < c.confusedFrames; ++i) {
        EXPECT_FALSE(StateOf<FollowBaitState>(bot)->Walking()) << "confused in frame " << i;
        EXPECT_EQ(Path(bot).GetMoveType(), MoveType::Stay);
        scene.Frame(c.frame);
    }
    ASSERT_NE(StateOf<FollowBaitState>(bot), nullptr);
    EXPECT_TRUE(StateOf<FollowBaitState>(bot)->Walking());
    // Not a strict comparison: the time left may be exactly zero, as in 1 - 4 * 0.25.
    EXPECT_LE(StateOf<FollowBaitState>(bot)->ConfusedTimeLeft(), 0.0f);
    EXPECT_NE(Path(bot).GetMoveType(), MoveType::Stay);
    EXPECT_TRUE(Marker(bot).IsShown()) << "a walking bot keeps its marker";
    int frames = 0;
    // The limit makes a bot that never arrives fail the check below instead of looping without
    // end.
    while (frames < 200 && StateOf<DisarmBaitState>(bot) == nullptr) {
        scene.Frame(c.frame);
        ++frames;
    }
    EXPECT_NE(StateOf<DisarmBaitState>(bot), nullptr);
    EXPECT_FALSE(Marker(bot).IsShown());
}

// The frame that draws the bot already counts towards the confusion: 0.25 * (1 + 3) = 1, 0.5 * (1
// + 1) = 1 and 0.25 * (1 + 1) = 0.5. These values are exact in binary, so the sums land on zero
// without rounding. With no confusion the bot walks in the drawing frame itself.
INSTANTIATE_TEST_SUITE_P(Frames, ConfusionTest,
                         ::testing::Values(ConfusionCase{0.25f, 1.0f, 3}, ConfusionCase{0.5f, 1.0f, 1},
                                           ConfusionCase{0.25f, 0.5f, 1},
                                           ConfusionCase{1.0f / 60.0f, 0.0f, 0},
                                           ConfusionCase{0.5f, 0.0f, 0}));

struct ShareCase {
    int bots;
    // Expected time until the bait is off: the 3 s of work divided by the number of bots at it.
    float seconds;
};
std::ostream& operator<<(std::ostream& os, const ShareCase& c) { return os << c.bots << " bots"; }

class DisarmShareTest : public BaitTest, public ::testing::WithParamInterface<ShareCase> {};

// Every bot at the deactivator takes its frame time off the work: together they switch the
// bait off sooner, and every drawn bot goes back to "Patrol" with its bait cleared.
TEST_P(DisarmShareTest, BotsShareTheWorkAndAreReleasedWhenItIsDone) {
    BotTuning slow;
    slow.baitSpeed = 1.0f;  // the bot on its way arrives only after the work is done
    RegisterStates(slow);
    std::vector<Actor*> bots;
    for (int i = 0; i < GetParam().bots; ++i)
        bots.push_back(&SpawnBot({0.1f * static_cast<float>(i), 0, -1}));
    // At 2.8 units it is just inside the radius and is drawn, but it has 3.8 units to go at speed
    // 1. Even in the case of 3 s it is still walking and adds nothing to the work.
    Actor& onItsWay = SpawnBot({0, 0, 2.8f});
    bait->Activate();
    const int frames = FramesUntil([&] { return !bait->IsActive(); }, 600);
    // The three frames of tolerance leave room for the bots to be drawn and to change state before
    // the work starts.
    EXPECT_NEAR(frames * kDt, GetParam().seconds, 3 * kDt);
    EXPECT_EQ(bait->ActiveValue(), 0.0f);
    EXPECT_FALSE(disc->ActiveSelf());
    // Added only now, since it did none of the work but has to be released like the others.
    bots.push_back(&onItsWay);
    for (Actor* bot : bots) {
        EXPECT_NE(StateOf<IdleState>(*bot), nullptr) << bot->gameObject().Name() << " patrols again";
        EXPECT_TRUE(Ai(*bot).Data().Bait.IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Bots, DisarmShareTest, ::testing::Values(ShareCase{1, 3.0f}, ShareCase{2, 1.5f}));

// The bot updated first does the last of the work: the one after it in the same frame finds its
// bait switched off and is released with the first.
TEST_F(BaitTest, ABotWhoseBaitWasSwitchedOffEarlierInTheFrameIsBackOnPatrol) {
    Actor& first = SpawnBot({0.0f, 0, -1});
    Actor& second = SpawnBot({0.1f, 0, -1});
    bait->Activate();
    Frames(2);
    ASSERT_NE(StateOf<DisarmBaitState>(first), nullptr);
    ASSERT_NE(StateOf<DisarmBaitState>(second), nullptr);
    // With more than one frame's work left, the second bot would finish it and the case would not
    // arise.
    bait->Disarm(bait->ActiveValue() - 0.5f * kDt);  // less than one bot's frame left
    Frames(1);
    EXPECT_FALSE(bait->IsActive());
    for (Actor* bot : {&first, &second}) {
        EXPECT_NE(StateOf<IdleState>(*bot), nullptr) << bot->gameObject().Name() << " patrols again";
        EXPECT_TRUE(Ai(*bot).Data().Bait.IsEmpty());
    }
}

TEST_F(BaitTest, SwitchingOffSkipsDeadBotsAndReleasesChasersToo) {
    Actor& dead = SpawnBot({1, 0, 1});
    Actor& chaser = SpawnBot({-1, 0, 1});
    bait->Activate();
    Frames(1);
    dead.Kill();
    // Chasing takes the bot out of FollowBaitState but not out of the bait's reach on release,
    // which is what the check for IdleState below shows.
    Ai(chaser).SetChasing();
    // More than the 3 s there are, so one call switches the bait off and the value has to stop at
    // 0.
    bait->Disarm(10.0f);
    EXPECT_FALSE(bait->IsActive());
    EXPECT_EQ(bait->ActiveValue(), 0.0f) << "never below 0";
    EXPECT_NE(StateOf<FollowBaitState>(dead), nullptr) << "a dead bot is left alone";
    EXPECT_TRUE(Attracted(dead));
    EXPECT_NE(StateOf<IdleState>(chaser), nullptr) << "released whatever its state";
    bait->Disarm(1.0f);
    EXPECT_EQ(bait->ActiveValue(), 0.0f);

    bait->Activate();
    EXPECT_FLOAT_EQ(bait->ActiveValue(), 3.0f) << "full work again";
    Frames(1);
    // The dead bot lies 1.41 units from the bait, within the radius, and is still not drawn.
    EXPECT_EQ(bait->AffectedEnemies(), std::vector<Engine::Ref<Actor>>{&chaser}) << "drawn again";
}

}  // namespace
