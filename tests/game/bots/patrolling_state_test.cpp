/*
 * Runs scripts of bot commands through a patrolling bot in a small physics world and checks when
 * each command ends, where the bot stands and which way it faces. A test fills the `commands`
 * list, calls Start() to spawn the bot and enter "Patrol", then steps fixed frames and reads the
 * current command index and progress. The controller is given pointers to the fixture's dictionary
 * and list, so the list is filled before Start(), and a test that spawns several bots destroys one
 * before refilling the list for the next. A derived fixture puts a talk at the head of the script
 * to test the marker, the animation and the held object.
 */
#include "game/bots/patrolling_state.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/layers.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/nav/path_finder.h"
#include "engine/nav/physics_obstacle_query.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "game/actors/actor.h"
#include "game/actors/actor_animator.h"
#include "game/actors/actor_holdable_objects_controller.h"
#include "game/actors/actor_skin_changer.h"
#include "game/bots/actor_ai_controller.h"
#include "game/bots/actor_path_movement.h"
#include "game/bots/commands/face_command.h"
#include "game/bots/commands/hold_command.h"
#include "game/bots/commands/look_at_command.h"
#include "game/bots/commands/move_command.h"
#include "game/bots/commands/rotate_command.h"
#include "game/bots/commands/talk_command.h"
#include "game/bots/emotions_viewer.h"
#include "game/bots/idle_state.h"
#include "game/content/game_content.h"

namespace {
using namespace Game::Actors;
using namespace Game::Actors::AI;
using namespace Game::World::Levels::BotCommands;
// One second is 50 of these steps. A hold ends on the first frame that reaches its duration, so
// 0.49 s takes 25 frames: 24 frames reach only 0.48 s.
constexpr float kDt = 0.02f;

std::unique_ptr<BotCommand> Hold(float seconds) {
    auto c = std::make_unique<HoldCommand>();
    c->Duration = seconds;
    return c;
}

// A `speed` of 0 stands for no speed of its own: the walk then goes at the bot's speed, which one
// of the tests below expects to be 2.5.
std::unique_ptr<BotCommand> Move(glm::vec3 target, float speed = 0.0f) {
    auto c = std::make_unique<MoveCommand>();
    c->Target = target;
    c->Speed = speed;
    return c;
}

// Signed difference of two headings, in (-180, 180].
float HeadingDelta(float a, float b) {
    // fmod keeps the sign of its first argument, so d lies between -360 and 360 and a single
    // correction is enough. Headings 359 and 1 give 358, then -2; a heading read as 240 against an
    // expected -120 gives 360, then 0.
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    // Exactly -180 becomes 180, so a half turn has one value whichever way round the two headings
    // are subtracted.
    if (d <= -180.0f)
        d += 360.0f;
    return d;
}

// A 12 x 12 floor around the origin, scanned by the real path finder, with a wall along x = 2
// from z = -6 to z = 3 that walks to the east have to go round. The bot is the game's own bot
// template, wearing the guard skin, running a dictionary with "Patrol" and "Idle".
struct PatrolTest : ::testing::Test {
    std::unique_ptr<Game::Content::GameContent> content =
        Game::Content::GameContent::Load(std::filesystem::path(QF_ASSETS_DIR) / "catalog.json");
    Engine::Scene scene;
    StateDictionary states;
    ActorAIController::BotCommandList commands;
    Actor* actor = nullptr;
    ActorAIController* ai = nullptr;

    void SetUp() override {
        // A fixed seed makes every test start from the same random sequence.
        Engine::Random::InitState(7);
        auto& physics = scene.GetOrAddSystem<Engine::Physics::PhysicsWorld>();
        auto& finder = scene.GetOrAddSystem<Engine::Nav::PathFinder>();
        Engine::Nav::GridSettings grid;
        // 24 cells of 0.5 units span 12 units, the same as the floor below; a change to one needs
        // the same change to the other.
        grid.width = 24;
        grid.depth = 24;
        grid.cellSize = 0.5f;
        finder.SetGridSettings(grid);
        finder.SetObstacleQuery(std::make_unique<Engine::Nav::PhysicsObstacleQuery>(physics));
        // The centre at y = -0.1 and a thickness of 0.2 put the top of the floor at y = 0, the
        // height at which bots are spawned and targets are given.
        Box("floor", {0.0f, -0.1f, 0.0f}, {12.0f, 0.2f, 12.0f}, Engine::Layers::Ground);
        // A length of 9 centred on z = -1.5 reaches from -6 to 3. The end at -6 meets the edge of
        // the floor, so the only way round is past z = 3.
        Box("wall", {2.0f, 1.0f, -1.5f}, {0.2f, 2.0f, 9.0f}, Engine::Layers::Obstacle);
        // The scan looks for obstacles through the physics world, so both boxes have to exist
        // before it runs.
        finder.Scan();
        auto patrol = std::make_unique<PatrollingState>();
        // A move counts as arrived within this distance. The move tests depend on 0.3, both for
        // where the walk ends and for a target so near that no walk is needed.
        patrol->SetMoveStopDistance(0.3f);
        states.Add("Patrol", std::move(patrol));
        states.Add("Idle", std::make_unique<IdleState>());
    }

    void Box(const char* name, glm::vec3 at, glm::vec3 size, int layer) {
        Engine::GameObject& o = scene.CreateObject(name);
        o.SetLayer(layer);
        o.transform().SetPosition(at);
        o.AddComponent<Engine::Physics::BoxCollider>(size);
    }

    /// Spawns the bot at `at` facing +z and starts it in "Patrol" on `commands`.
    void Start(glm::vec3 at = {0.0f, 0.0f, 0.0f}) {
        Engine::GameObject& bot = scene.Instantiate(content->BotTemplate(), at, glm::quat(1, 0, 0, 0));
        actor = bot.GetComponent<Actor>();
        actor->Init();
        actor->Component<ActorSkinChanger>().SetSkin(*content->FindSkin("guard"));
        ai = &actor->Component<ActorAIController>();
        // States, script and default state are all in place before StartGame(), since the tests
        // expect command 0 to be current with zero progress as soon as Start() returns, before a
        // frame has run.
        ai->SetStates(&states);
        ai->SetPatrolCommands(&commands);
        ai->SetDefaultState("Patrol");
        actor->StartGame();
    }

    // Looks the state up afresh on each call, because tests switch between "Patrol" and "Idle".
    // Index() goes through here, so while the bot is in "Idle" the remembered command is read from
    // ai->Data() instead.
    PatrollingState& Patrol() {
        auto* p = dynamic_cast<PatrollingState*>(ai->CurrentState());
        EXPECT_NE(p, nullptr) << "the bot is not patrolling";
        return *p;
    }
    int Index() { return Patrol().CurrentCommandIndex(); }
    ActorPathMovement& Walk() { return actor->Component<ActorPathMovement>(); }
    glm::vec3 Position() const { return actor->transform().Position(); }
    float Heading() const { return actor->transform().EulerAngles().y; }
    void Frames(int n) { scene.RunFrames(n, kDt); }
    /// Frames until the current command is no longer `index` (at most `limit`); how many ran.
    int FramesUntilIndexLeaves(int index, int limit) {
        int n = 0;
        // The index is tested before each frame, so the result is 0 if another command is already
        // current, and `limit` if the command never ends. A script of one command keeps index 0
        // for good and has to be followed by its progress.
        while (n < limit && Index() == index) {
            Frames(1);
            ++n;
        }
        return n;
    }
};

TEST_F(PatrolTest, HoldsEndAtTheirDurationOneFrameAtTheSoonest) {
    struct Case {
        // The nonzero durations lie between two multiples of 0.02, so float rounding in the summed
        // time cannot move the end by a frame: 0.09 falls between 0.08 and 0.10. The zero case
        // shows that a command still takes one frame.
        float duration;
        int frames;  // frames from activation until the next command is current
    } cases[] = {{0.0f, 1}, {0.09f, 5}, {0.49f, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        commands.clear();
        commands.push_back(Hold(c.duration));
        commands.push_back(Hold(100.0f));
        Start();
        EXPECT_EQ(Index(), 0);
        EXPECT_EQ(Patrol().CommandProgress(), 0.0f);
        EXPECT_EQ(FramesUntilIndexLeaves(0, 100), c.frames);
        EXPECT_EQ(Index(), 1);
        EXPECT_EQ(Patrol().CommandProgress(), 0.0f) << "the next command starts in the same frame";
        // The bot goes before the next round clears `commands`, because its controller was given a
        // pointer to that list.
        scene.DestroyImmediate(&actor->gameObject());
    }
}

TEST_F(PatrolTest, AOneCommandListStartsItAgainWithFreshProgress) {
    commands.push_back(Hold(0.05f));
    Start();
    std::vector<int> restartFrames;
    for (int frame = 1; frame <= 9; ++frame) {
        Frames(1);
        EXPECT_EQ(Index(), 0);
        // With one command the index cannot show a restart, so zero progress does. A 0.05 s hold
        // ends at 0.06 s, on frame 3; the extra 0.01 s is dropped, as otherwise progress would not
        // be exactly zero.
        if (Patrol().CommandProgress() == 0.0f)
            restartFrames.push_back(frame);
    }
    EXPECT_EQ(restartFrames, (std::vector<int>{3, 6, 9})) << "each round takes three frames from zero";
}

TEST_F(PatrolTest, TheScriptLoopsAndResumesAtTheInterruptedCommandFromItsStart) {
    for (float d : {0.1f, 0.1f, 0.49f, 0.1f, 0.1f})
        commands.push_back(Hold(d));
    Start();
    FramesUntilIndexLeaves(0, 50);
    FramesUntilIndexLeaves(1, 50);
    ASSERT_EQ(Index(), 2);
    // Ten of the hold's 25 frames are used up here. A hold that continued where it stopped would
    // need only 15 more after the return, so the 25 counted below prove a fresh start.
    Frames(10);  // 0.2 s into the 0.49 s hold

    ai->SetState("Idle");
    EXPECT_EQ(ai->Data().LastCommandIndex, 2);
    Frames(100);
    ai->SetState("Patrol");
    EXPECT_EQ(Index(), 2) << "back at the interrupted command";
    EXPECT_EQ(Patrol().CommandProgress(), 0.0f);
    EXPECT_EQ(FramesUntilIndexLeaves(2, 100), 25) << "the hold starts again from its beginning";

    // The interrupted hold has just ended, so the list begins with 3. Four more changes of command
    // pass the end of the script and come back to 2.
    std::vector<int> order{Index()};
    for (int i = 0; i < 4; ++i) {
        FramesUntilIndexLeaves(order.back(), 100);
        order.push_back(Index());
    }
    EXPECT_EQ(order, (std::vector<int>{3, 4, 0, 1, 2})) << "after the last comes the first";
}

TEST_F(PatrolTest, AMoveWalksRoundTheWallAtItsSpeedAndStopsWithinTheStopDistance) {
    const glm::vec3 target{4.0f, 0.0f, -3.0f};
    commands.push_back(Move(target, 3.0f));
    commands.push_back(Hold(100.0f));
    Start({0.0f, 0.0f, -3.0f});
    EXPECT_EQ(Walk().GetMoveType(), MoveType::ToPosition);
    EXPECT_EQ(Walk().Speed(), 3.0f);
    // Starts below any z on the floor, so the first frame already replaces it. The bot and its
    // target both stand at z = -3, so a maximum above 3 can come only from the detour.
    float maxZ = -10.0f;
    int frames = 0;
    // 500 frames are 10 s, about twice what the detour takes at 3 units per second, so a walk that
    // gets stuck ends the loop and fails the index check.
    while (frames < 500 && Index() == 0) {
        Frames(1);
        ++frames;
        maxZ = std::max(maxZ, Position().z);
    }
    ASSERT_EQ(Index(), 1) << "never arrived";
    EXPECT_LT(glm::distance(Position(), target), 0.3f);
    EXPECT_GT(maxZ, 3.0f) << "the walk went round the end of the wall at z = 3";
    // Round the wall is about 2 * 6.2 + 2 units: at 3 units per second that is well over 4 s.
    EXPECT_GT(frames * kDt, 4.0f);
    EXPECT_EQ(Walk().GetMoveType(), MoveType::Stay) << "the finished move stops the walk";
    const glm::vec3 stoodAt = Position();
    Frames(20);
    EXPECT_EQ(Position(), stoodAt);
}

TEST_F(PatrolTest, AMoveWithoutSpeedWalksAtTheBotsOwnSpeed) {
    commands.push_back(Move({-3.0f, 0.0f, 0.0f}));
    Start();
    EXPECT_EQ(Walk().Speed(), 2.5f) << "the catalog's bot speed";
    Frames(30);
    // Two of the 30 frames are allowed for the path to arrive: 28 * 0.02 s at 2.5 units per second
    // is 1.4 units. That is well short of the target at 3, so the bot is still walking when it is
    // measured.
    EXPECT_NEAR(Position().x, -2.5f * (30 - 2) * kDt, 0.3f) << "walking since the path came";
}

TEST_F(PatrolTest, AMoveToWhereTheBotStandsIsDoneAtOnceAndLeavesItStanding) {
    // The target is about 0.14 units from the bot, inside the stop distance of 0.3, so the move is
    // finished by the first frame.
    commands.push_back(Move({0.1f, 0.0f, 0.1f}, 2.0f));
    commands.push_back(Hold(100.0f));
    Start();
    Frames(1);
    EXPECT_EQ(Index(), 1);
    EXPECT_EQ(Walk().GetMoveType(), MoveType::Stay);
    Frames(10);  // the path answered for the move arrives and is not walked
    EXPECT_EQ(Position(), glm::vec3(0.0f));
}

TEST_F(PatrolTest, LeavingPatrolInTheMiddleOfAWalkStopsTheBot) {
    commands.push_back(Move({-5.0f, 0.0f, 0.0f}, 2.0f));
    Start();
    // 20 frames at 2 units per second would cover 0.8 units. The bound of 0.3 below leaves room
    // for the wait for the path and still proves that the walk was under way.
    Frames(20);
    ai->SetState("Idle");
    const glm::vec3 stoodAt = Position();
    EXPECT_LT(stoodAt.x, -0.3f);
    Frames(20);
    EXPECT_EQ(Position(), stoodAt);
    EXPECT_EQ(Walk().GetSpeedPercentage(), 0.0f);
}

TEST_F(PatrolTest, TurnsReachTheirHeadingAndEndATenthOfASecondAfterTheirDuration) {
    struct Case {
        const char* what;
        // A factory rather than a command, because the list takes ownership of what it is given;
        // each case builds its command when its turn comes.
        std::function<std::unique_ptr<BotCommand>()> command;
        float heading;   // expected at the end, degrees
        float duration;  // of the turn
    } cases[] = {
        {"rotate with defaults", [] { return std::make_unique<RotateCommand>(); }, 180.0f, 0.3f},
        {"rotate 90 in 0.5 s",
         [] {
             auto c = std::make_unique<RotateCommand>();
             c->RotationAngle = 90.0f;
             c->Duration = 0.5f;
             return c;
         },
         90.0f, 0.5f},
        {"look at a raised point",
         [] {
             auto c = std::make_unique<LookAtCommand>();
             // Equal x and z offsets give a heading of 45 degrees. The height of 4 must not tilt
             // the bot, which the check of the x angle confirms.
             c->Target = {3.0f, 4.0f, 3.0f};
             c->Duration = 0.2f;
             return c;
         },
         45.0f, 0.2f},
        {"look behind",
         [] {
             auto c = std::make_unique<LookAtCommand>();
             c->Target = {-3.0f, 0.0f, 0.0f};
             c->Duration = 0.4f;
             return c;
         },
         -90.0f, 0.4f},
        {"face a heading behind on the left",
         [] {
             auto c = std::make_unique<FaceCommand>();
             c->Heading = -120.0f;
             c->Duration = 0.4f;
             return c;
         },
         -120.0f, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        commands.clear();
        commands.push_back(c.command());
        commands.push_back(Hold(100.0f));
        Start();
        // Rounds instead of truncating, since a float quotient can land just below the whole
        // number and lose a frame.
        const int turnFrames = static_cast<int>(std::lround(c.duration / kDt));
        Frames(turnFrames + 1);
        EXPECT_NEAR(HeadingDelta(Heading(), c.heading), 0.0f, 0.5f);
        EXPECT_NEAR(actor->transform().EulerAngles().x, 0.0f, 1e-3f) << "turns stay upright";
        EXPECT_EQ(Index(), 0) << "the margin has not passed yet";
        // A 0.3 s turn ends at 0.4 s, frame 20. 16 frames have run by now, which leaves 4; the
        // bounds of 3 and 5 allow for rounding in the summed time.
        const int more = FramesUntilIndexLeaves(0, 50);
        EXPECT_GE(more, 3);
        EXPECT_LE(more, 5) << "done when progress reaches duration + 0.1";
        scene.DestroyImmediate(&actor->gameObject());
    }
}

TEST_F(PatrolTest, AFaceEndsAtItsWorldHeadingWhateverTheBotFacedBefore) {
    struct Case {
        float turnFirst;  // degrees turned before the face
        // A heading in the world, not an angle added to the current one: after a turn of 90 the
        // face must end at 45, not 135. The 200 is outside the usual half circle and equals -160,
        // which HeadingDelta treats as the same.
        float heading;    // of the face
    } cases[] = {{90.0f, 45.0f}, {-150.0f, 45.0f}, {0.0f, 200.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "turn " << c.turnFirst << ", face " << c.heading);
        commands.clear();
        auto turn = std::make_unique<RotateCommand>();
        turn->RotationAngle = c.turnFirst;
        commands.push_back(std::move(turn));
        auto face = std::make_unique<FaceCommand>();
        face->Heading = c.heading;
        commands.push_back(std::move(face));
        commands.push_back(Hold(100.0f));
        Start();
        FramesUntilIndexLeaves(0, 50);
        EXPECT_LE(FramesUntilIndexLeaves(1, 50), 21) << "done 0.1 s after its 0.3 s turn";
        EXPECT_NEAR(HeadingDelta(Heading(), c.heading), 0.0f, 0.5f);
        scene.DestroyImmediate(&actor->gameObject());
    }
}

TEST_F(PatrolTest, ATurnUnderWayRunsToItsEndWhenTheBotLeavesPatrol) {
    commands.push_back(std::make_unique<RotateCommand>());
    Start();
    // 0.1 s of the default 0.3 s turn has passed when the bot leaves. The 20 frames after that are
    // 0.4 s, more than the 0.2 s the turn still needs.
    Frames(5);
    ai->SetState("Idle");
    Frames(20);
    EXPECT_NEAR(HeadingDelta(Heading(), 180.0f), 0.0f, 0.5f);
}

// Puts a 3 s talk with a phone at index 0 and a long hold after it, so the end of the talk shows
// as a change of index. Tests adjust the script between SetUp() and Start().
struct TalkTest : PatrolTest {
    TalkCommand* talk = nullptr;
    void SetUp() override {
        PatrolTest::SetUp();
        auto c = std::make_unique<TalkCommand>();
        // Equal bounds leave nothing to chance: each smile comes 1 s after the last, whatever the
        // random sequence gives.
        c->MinSmileShowDelay = c->MaxSmileShowDelay = 1.0f;
        c->SmileHideDelay = 0.5f;
        c->Duration = 3.0f;
        c->AnimatorTrigger = "talking";
        c->spawnHoldableOnStart = true;
        c->holdableType = HoldableObjectType::Phone;
        // The list owns the command after the move below; this pointer stays good only while
        // commands[0] is left in place.
        talk = c.get();
        commands.push_back(std::move(c));
        commands.push_back(Hold(100.0f));
    }
    EmotionsViewer& Marker() { return actor->Component<EmotionsViewer>(); }
    ActorAnimator& Animator() { return actor->Component<ActorAnimator>(); }
    HoldableObject* Held() { return actor->Component<ActorHoldableObjectsController>().CurrentHoldable(); }
};

TEST_F(TalkTest, SmilesComeAndGoWhileTheBotTalksWithAPhoneInHand) {
    Start();
    EXPECT_TRUE(Animator().ManualControl());
    EXPECT_NE(Held(), nullptr) << "the phone is in the hand from the start";
    // (time, marker shown) samples: smiles drawn at about 1 s and 2 s, each hidden 0.5 s later.
    struct Sample {
        float time;
        bool shown;
    } samples[] = {{0.9f, false}, {1.1f, true}, {1.4f, true},  {1.7f, false},
                   {2.1f, true},  {2.4f, true}, {2.7f, false}, {2.98f, false}};
    float now = 0.0f;
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.time);
        // Runs only the frames since the last sample, rounded because a difference such as 1.1 -
        // 0.9 is not exact in floats. The steps add up to 149 frames, 2.98 s, so the two counted
        // afterwards make 151.
        Frames(static_cast<int>(std::lround((s.time - now) / kDt)));
        now = s.time;
        EXPECT_EQ(Marker().IsShown(), s.shown);
        EXPECT_EQ(Index(), 0);
    }
    EXPECT_EQ(FramesUntilIndexLeaves(0, 10), 2) << "ends on the first frame past 3 s";
    EXPECT_FALSE(Animator().ManualControl());
    EXPECT_FALSE(Marker().IsShown());
    EXPECT_EQ(Held(), nullptr) << "a completed talk takes the phone away";
}

TEST_F(TalkTest, AnInterruptedTalkLeavesThePhoneInHandAndItsReturnKeepsThatPhone) {
    Start();
    // 60 frames are 1.2 s, between the smile at 1 s and its hiding at 1.5 s, so the interruption
    // comes while the marker is up.
    Frames(60);
    ASSERT_TRUE(Marker().IsShown());
    HoldableObject* phone = Held();
    ai->SetState("Idle");
    EXPECT_FALSE(Animator().ManualControl()) << "removal hands the animation back";
    EXPECT_FALSE(Marker().IsShown());
    EXPECT_EQ(Held(), phone) << "only a completed talk removes the object";

    ai->SetState("Patrol");
    EXPECT_EQ(Index(), 0);
    // Comparing pointers shows that the return to the talk, which spawns an object at its start,
    // did not replace the phone already held.
    EXPECT_EQ(Held(), phone) << "already holding one: the held object is kept";
    EXPECT_TRUE(Animator().ManualControl());
}

TEST_F(TalkTest, EveryRoundOfALoopingScriptTalksAgainFromTheStart) {
    // The fixture's hold of 100 s would keep the script from coming round again within the test.
    commands[1] = Hold(0.1f);
    Start();
    std::vector<int> talkFrames;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(Index(), 0);
        EXPECT_TRUE(Animator().ManualControl());
        EXPECT_NE(Held(), nullptr) << "a new phone for every talk";
        Frames(45);
        EXPECT_FALSE(Marker().IsShown()) << "no smile before about 1 s into the talk";
        Frames(10);
        EXPECT_TRUE(Marker().IsShown());
        // 45 + 10 frames have already run in this round, so a full talk is 55 + 96 = 151. Equal
        // counts in every round show that no progress is carried over.
        talkFrames.push_back(55 + FramesUntilIndexLeaves(0, 200));
        EXPECT_EQ(Held(), nullptr);
        FramesUntilIndexLeaves(1, 50);
    }
    EXPECT_EQ(talkFrames, (std::vector<int>{151, 151, 151}));
}

TEST_F(TalkTest, ATalkWithoutAnObjectTouchesNoHand) {
    talk->spawnHoldableOnStart = false;
    Start();
    EXPECT_EQ(Held(), nullptr);
    EXPECT_GT(FramesUntilIndexLeaves(0, 200), 150);
    EXPECT_EQ(Held(), nullptr);
}

}  // namespace
