/*
 * Plays out the player taking out bots at close range, frame by frame, and checks the bots, the
 * player and the world's record of crimes. Usually the player is placed first and given frames to
 * be recognised as in the dark, then a victim is spawned within reach and dies in the next frame.
 * Skin and held object change hands over later frames, while the player stays blocked and the
 * crime lasts. One test kills through world.KillBot instead, to check the order of death and
 * report.
 */
#include <gtest/gtest.h>

#include "engine/core/rotation.h"
#include "game/actors/actor_holdable_objects_controller.h"
#include "game/actors/actor_input.h"
#include "game/actors/dinner_plate.h"
#include "game/bots/terrified_state.h"
#include "vision_world_fixture.h"

namespace QfTest {
namespace {

using namespace Game::Actors;

// The player waits in a dark corner; bots stand beside it facing away, so nobody sees the player.
struct NeutralizationTest : VisionWorld {
    void SetUp() override {
        VisionWorld::SetUp();
        // The dark area is centred on the origin and 6 wide, so it ends at x = 3. The tests place
        // actors on either side of that edge.
        Dark({0.0f, 0.0f, 0.0f}, {6.0f, 2.0f, 6.0f});
    }
    // Looked up on each call, since some tests destroy the player and spawn another. A player must
    // exist.
    ActorEnemyNeutralizer& Neutralizer() { return Of<ActorEnemyNeutralizer>(*player); }
    // Searches the world's list by address. This is separate from the bot's own IsAlive(), and the
    // tests check both.
    bool Alive(Actor& bot) const {
        for (const auto& b : world.alive)
            if (b.Get() == &bot)
                return true;
        return false;
    }
};

TEST_F(NeutralizationTest, ABotStrictlyWithinTheKillDistanceIsTakenOutInThatFrame) {
    struct Case {
        float distance;
        // The limit itself is outside: 0.9 is taken, exactly 1.0 is not.
        bool taken;
    } cases[] = {{0.9f, true}, {1.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        SpawnPlayer({0.0f, 0.0f, 0.0f});
        Frames(2);
        ASSERT_TRUE(PlayerAreas().IsInDarkArea());
        // A yaw of 90 faces +x, away from the player at the origin.
        Actor& bot = SpawnBot({c.distance, 0.0f, 0.0f}, 90.0f);
        Frames(1);
        EXPECT_EQ(!Alive(bot), c.taken);
        EXPECT_EQ(bot.IsAlive(), !c.taken);
        EXPECT_EQ(Neutralizer().DoingCrime(), c.taken);
        EXPECT_EQ(player->UpdateBlocked(), c.taken);
        Frames(100);
        scene.DestroyImmediate(&bot.gameObject());
        scene.DestroyImmediate(&player->gameObject());
        // No entry or pointer to the destroyed actors may carry over into the next case.
        world.alive.clear();
        world.spawned.clear();
        player = nullptr;
    }
}

// Two obstacles in turn: first a bot in reach but in the light, then one in reach in the dark
// while another bot watches.
TEST_F(NeutralizationTest, NothingHappensInTheLightOrWhileABotSeesThePlayer) {
    SpawnPlayer({10.0f, 0.0f, 0.0f});
    Actor& lit = SpawnBot({10.5f, 0.0f, 0.0f}, 90.0f);
    Frames(5);
    EXPECT_TRUE(lit.IsAlive());
    Actor& watcher = SpawnBot({0.0f, 0.0f, -5.0f}, 0.0f);  // has the dark corner in its cone
    MovePlayer({0.0f, 0.0f, 0.0f});
    // The watcher needs these frames to notice the player before the next bot comes within reach.
    // Otherwise that bot could be taken out at once.
    Frames(3);
    Actor& near = SpawnBot({0.5f, 0.0f, 0.0f}, 90.0f);
    Frames(5);
    // Shows that being seen, and not some other cause, is what spares the near bot.
    EXPECT_TRUE(PlayerAreas().SeenByBot());
    EXPECT_TRUE(near.IsAlive());
    EXPECT_TRUE(watcher.IsAlive());
}

TEST_F(NeutralizationTest, TwoBotsAtOnceEachGiveTheirSkinAndThePlayerIsFreedAfterBoth) {
    SpawnPlayer({0.0f, 0.0f, 0.0f});
    Frames(2);
    Actor& a = SpawnBot({0.5f, 0.0f, 0.0f}, 90.0f, "guard");
    Actor& b = SpawnBot({-0.5f, 0.0f, 0.0f}, -90.0f, "chef");
    Frames(1);
    EXPECT_FALSE(a.IsAlive());
    EXPECT_FALSE(b.IsAlive());
    EXPECT_TRUE(world.alive.empty());
    EXPECT_TRUE(world.crimes.empty()) << "both died in the dark";
    // The count is cut to a whole number of frames. By now both skins have been handed over, but
    // the act is still running; it ends within the next half second.
    Frames(static_cast<int>(1.2f / kDt));
    EXPECT_EQ(Of<ActorSkinChanger>(a).CurrentSkinData(), &Skin("naked"));
    EXPECT_EQ(Of<ActorSkinChanger>(b).CurrentSkinData(), &Skin("naked"));
    const ActorSkinData* worn = Of<ActorSkinChanger>(*player).CurrentSkinData();
    // Either skin will do, as the test does not fix which handover comes last.
    EXPECT_TRUE(worn == &Skin("guard") || worn == &Skin("chef"));
    EXPECT_TRUE(player->UpdateBlocked());
    EXPECT_TRUE(Neutralizer().DoingCrime());
    Frames(static_cast<int>(0.5f / kDt));
    EXPECT_FALSE(player->UpdateBlocked());
    EXPECT_FALSE(Neutralizer().DoingCrime());
}

// A bot skin without a player model: handing it to the player throws in the middle of the act.
TEST_F(NeutralizationTest, ASkinChangeThatThrowsStillFreesThePlayerAndEndsTheCrime) {
    ActorSkinData broken;
    broken.Name = "broken";
    // Lets the bot itself wear the skin, so the failure waits until the player is given it.
    broken.NpcSkin = Skin("guard").NpcSkin;
    SpawnPlayer({0.0f, 0.0f, 0.0f});
    Frames(2);
    Actor& bot = SpawnBot({0.5f, 0.0f, 0.0f}, 90.0f);
    // Has to happen before the next frame, in which the bot is taken out with this skin on.
    Of<ActorSkinChanger>(bot).SetSkin(broken);
    Frames(1);
    ASSERT_FALSE(bot.IsAlive());
    ASSERT_TRUE(player->UpdateBlocked());
    Frames(static_cast<int>(1.1f / kDt));
    EXPECT_EQ(Of<ActorSkinChanger>(bot).CurrentSkinData(), &Skin("naked")) << "the throw came after this";
    EXPECT_EQ(Of<ActorSkinChanger>(*player).CurrentSkinData(), &Skin("agent"));
    // The test with two bots still finds the player blocked after 1.2 seconds, so being free after
    // 1.1 shows that the throw ends the act early.
    EXPECT_FALSE(player->UpdateBlocked());
    EXPECT_FALSE(Neutralizer().DoingCrime());
}

TEST_F(NeutralizationTest, APlateIsHandedOverAndAPhoneIsNot) {
    struct Case {
        HoldableObjectType held;
        bool plate;
    } cases[] = {{HoldableObjectType::FoodPlate, true}, {HoldableObjectType::Phone, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.held));
        SpawnPlayer({0.0f, 0.0f, 0.0f});
        // Gives the player something to lose, so that the empty hands checked below mean a drop.
        Of<ActorHoldableObjectsController>(*player).AddDropable(HoldableObjectType::Glass);
        Frames(2);
        Actor& bot = SpawnBot({0.5f, 0.0f, 0.0f}, 90.0f);
        Of<ActorHoldableObjectsController>(bot).AddDropable(c.held);
        Frames(1);
        ASSERT_FALSE(bot.IsAlive());
        EXPECT_EQ(Of<ActorHoldableObjectsController>(*player).CurrentHoldable(), nullptr)
            << "own object dropped";
        Frames(static_cast<int>(1.6f / kDt));
        HoldableObject* held = Of<ActorHoldableObjectsController>(*player).CurrentHoldable();
        EXPECT_EQ(dynamic_cast<DinnerPlate*>(held) != nullptr, c.plate);
        if (!c.plate) {
            // The cast gives null for any object that is not a plate, so the phone case must also
            // check that nothing is held.
            EXPECT_EQ(held, nullptr);
        }
        scene.DestroyImmediate(&bot.gameObject());
        scene.DestroyImmediate(&player->gameObject());
        world.alive.clear();
        world.spawned.clear();
        player = nullptr;
        Frames(1);
    }
}

TEST_F(NeutralizationTest, ABotTakenOutInTheOpenMakesSeeingCiviliansPanic) {
    SpawnPlayer({2.95f, 0.0f, 0.0f});  // at the dark's edge
    Frames(2);
    ASSERT_TRUE(PlayerAreas().IsInDarkArea());
    Actor& civilian =
        SpawnBot({2.95f, 0.0f, -10.0f}, 180.0f, "waiter", true);  // looks away, but has a clear line
    // The distance is 3.85 - 2.95 = 0.9, just within reach, while the victim stands beyond the
    // dark's edge at x = 3. The killer is hidden, but the death is in the open.
    Actor& victim = SpawnBot({3.85f, 0.0f, 0.0f}, 90.0f);         // clear of the dark
    Frames(1);
    EXPECT_FALSE(victim.IsAlive());
    EXPECT_EQ(world.crimes, (std::vector<bool>{false}));
    // Panic needs only a clear line to the death: the civilian faces the other way.
    EXPECT_NE(StateOf<Game::Actors::AI::TerrifiedState>(civilian), nullptr);
    EXPECT_FALSE(Of<ActorInput>(*player).Locked());
}

// Any killer's path: the victim leaves the alive bots before its death is reported, so the
// report reaches the living only, and a dead bot is not killed again.
TEST_F(NeutralizationTest, AKilledBotIsOffTheAliveListBeforeItsDeathIsReported) {
    SpawnPlayer({10.0f, 0.0f, 0.0f});  // in the light
    Actor& victim = SpawnBot({10.0f, 0.0f, -4.0f}, 0.0f, "waiter", true);
    Actor& witness = SpawnBot({10.0f, 0.0f, 4.0f}, 180.0f, "waiter", true);
    Frames(1);
    // The victim could see the player too, so its missing terror below comes from having left the
    // list and not from a blocked view.
    ASSERT_TRUE(Vision(victim).IsInLineOfSight());
    EXPECT_TRUE(world.KillBot(victim, BotDeath::Fall));
    EXPECT_FALSE(victim.IsAlive());
    EXPECT_FALSE(Alive(victim));
    EXPECT_EQ(world.crimes, (std::vector<bool>{false}));
    EXPECT_NE(StateOf<Game::Actors::AI::TerrifiedState>(witness), nullptr);
    EXPECT_EQ(StateOf<Game::Actors::AI::TerrifiedState>(victim), nullptr) << "the dead are not told";
    // The second call is refused and must add no further crime.
    EXPECT_FALSE(world.KillBot(victim, BotDeath::Fall));
    EXPECT_EQ(world.crimes.size(), 1u);
}

TEST_F(NeutralizationTest, DuringTheActAPassiveBotThatSeesThePlayerStartsItsTimer) {
    // The room covers the same ground as the dark area and admits guards only. The passive bot at
    // z = -6 stands outside it.
    Private({0.0f, 0.0f, 0.0f}, {6.0f, 2.0f, 6.0f}, "guard");
    SpawnPlayer({0.0f, 0.0f, 0.0f});
    Actor& passive = SpawnBot({0.0f, 0.0f, -6.0f}, 0.0f);  // in the open: passive, the player in its cone
    Frames(2);
    ASSERT_TRUE(Of<ActorSimpleAreaDetector>(passive).BotPassive());
    // Facing away for the take-out frame, so nobody sees the player yet.
    passive.transform().SetRotation(Engine::Euler(0.0f, 180.0f, 0.0f));
    Frames(1);
    SpawnBot({0.5f, 0.0f, 0.0f}, 90.0f);
    Frames(1);
    // The timer check means something only while the act is still going on, so this must hold
    // before the bot turns back.
    ASSERT_TRUE(Neutralizer().DoingCrime());
    passive.transform().SetRotation(Engine::Euler(0.0f, 0.0f, 0.0f));
    Frames(2);
    EXPECT_TRUE(Vision(passive).TimerRunning());
}

}  // namespace
}  // namespace QfTest
