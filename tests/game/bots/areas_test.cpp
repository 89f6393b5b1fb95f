/*
 * Moves the player and bots in and out of skin-restricted and dark box volumes and checks what
 * their area detectors then hold. The usual path is to place volumes, set actor positions, run a
 * few frames so the detectors catch up, and read the flags; a skin change is the exception and
 * needs no frame. Killing bots ties the dark flag to the reports in `world.crimes`. Sizes are full
 * widths about a centre, so a width of 4 at x = 1 spans -1 to 3.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "game/actors/actor_animator.h"
#include "vision_world_fixture.h"

namespace QfTest {
namespace {

using namespace Game::Actors;

using AreasTest = VisionWorld;

// The shipped catalog: the chef's skin lists the waiter's; guard, agent and waiter list nothing.
TEST_F(AreasTest, ThePlayersSkinIsAdmittedByTheRequiredSkinOrItsList) {
    struct Case {
        const char* required;  // "-" for no area at all
        const char* worn;
        bool admitted;
    } cases[] = {
        {"-", "agent", true},      {"", "agent", true},      {"guard", "guard", true},
        {"guard", "agent", false}, {"chef", "waiter", true}, {"waiter", "chef", false},
    };
    SpawnPlayer({20.0f, 0.0f, 20.0f});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.required) + " / " + c.worn);
        Engine::GameObject* area = nullptr;
        if (std::string(c.required) != "-")
            area = &Private({0.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 4.0f}, c.required);
        // The skin changes while the player still stands at (20, 20), outside the area's -2 to 2
        // span, so the check covers entering with that skin already on.
        Of<ActorSkinChanger>(*player).SetSkin(Skin(c.worn));
        MovePlayer({0.0f, 0.0f, 0.0f});
        Frames(3);
        EXPECT_EQ(PlayerAreas().CanBeInCurrentArea(), c.admitted);
        MovePlayer({20.0f, 0.0f, 20.0f});
        Frames(3);
        EXPECT_TRUE(PlayerAreas().CanBeInCurrentArea()) << "outside every area";
        // The area has to go before the next case, because overlapping areas admit when one of
        // them does and a leftover would mix into the result.
        if (area)
            scene.DestroyImmediate(area);
    }
}

TEST_F(AreasTest, OverlappingAreasAdmitWhenAnyOneDoes) {
    // The guard's area spans x from -3 to 1 and the chef's from -1 to 3, so x = 0 lies in both and
    // x = -2.5 in the first alone.
    Private({-1.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 2.0f}, "guard");
    Private({1.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 2.0f}, "chef");
    SpawnPlayer({0.0f, 0.0f, 0.0f}, "chef");  // inside both
    Frames(3);
    EXPECT_TRUE(PlayerAreas().CanBeInCurrentArea());
    MovePlayer({-2.5f, 0.0f, 0.0f});  // only in the guard's
    Frames(3);
    EXPECT_FALSE(PlayerAreas().CanBeInCurrentArea());
}

TEST_F(AreasTest, ASkinChangeInsideAnAreaUpdatesThePlayerAndEveryBotInTheSameCall) {
    Private({0.0f, 0.0f, 0.0f}, {10.0f, 2.0f, 10.0f}, "guard");
    SpawnPlayer({0.0f, 0.0f, 0.0f});
    Actor& a = SpawnBot({2.0f, 0.0f, 0.0f});
    Actor& b = SpawnBot({-2.0f, 0.0f, 0.0f});
    Actor& outside = SpawnBot({15.0f, 0.0f, 0.0f});
    Frames(3);
    EXPECT_FALSE(PlayerAreas().CanBeInCurrentArea());
    EXPECT_FALSE(Of<ActorSimpleAreaDetector>(a).BotPassive());
    EXPECT_FALSE(Of<ActorSimpleAreaDetector>(b).BotPassive());
    EXPECT_TRUE(Of<ActorSimpleAreaDetector>(outside).BotPassive()) << "a bot in the open ignores the player";

    Of<ActorSkinChanger>(*player).SetSkin(Skin("guard"));
    // No frames run between the skin change and these checks, so the update has to reach the
    // player and both bots inside `SetSkin` itself.
    EXPECT_TRUE(PlayerAreas().CanBeInCurrentArea());
    EXPECT_TRUE(Of<ActorSimpleAreaDetector>(a).BotPassive());
    EXPECT_TRUE(Of<ActorSimpleAreaDetector>(b).BotPassive());
}

TEST_F(AreasTest, OnlyTheFirstDarkEnterAndTheLastLeaveChangeTheRunAnimation) {
    // The volumes span x from -2 to 2 and from 1 to 5. The steps visit the first, the overlap, the
    // second and then neither, so the sneaking trigger has to survive one leave at x = 4.
    Dark({0.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 2.0f});
    Dark({3.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 2.0f});
    SpawnPlayer({-6.0f, 0.0f, 0.0f});
    ActorAnimator& animation = Of<ActorAnimator>(*player);
    Frames(2);
    EXPECT_FALSE(PlayerAreas().IsInDarkArea());
    EXPECT_EQ(animation.RunAnimTrigger(), "walking");
    struct Step {
        float x;
        bool dark;
        const char* trigger;
    } steps[] = {{-1.5f, true, "sneaking"},
                 {1.5f, true, "sneaking"},
                 {4.0f, true, "sneaking"},
                 {8.0f, false, "walking"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.x);
        MovePlayer({s.x, 0.0f, 0.0f});
        Frames(3);
        EXPECT_EQ(PlayerAreas().IsInDarkArea(), s.dark);
        EXPECT_EQ(animation.RunAnimTrigger(), s.trigger);
    }
}

TEST_F(AreasTest, ABotKilledInTheOpenReportsACrimeWithoutChaseOneInTheDarkDoesNot) {
    Dark({0.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 4.0f});
    Dark({2.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 4.0f});
    SpawnPlayer({10.0f, 0.0f, 10.0f});
    Actor& inDark = SpawnBot({-1.0f, 0.0f, 0.0f});
    // At x = 1 this bot is in both spans, -2 to 2 and 0 to 4. The later move to 3.5 leaves the
    // first but stays in the second; unlike the player's, its flag clears at that one leave, so
    // its death is reported.
    Actor& leftOne = SpawnBot({1.0f, 0.0f, 0.0f});  // in both volumes
    Actor& open = SpawnBot({-8.0f, 0.0f, 0.0f});
    Frames(3);
    inDark.Kill();
    EXPECT_TRUE(world.crimes.empty());
    // Leaving one of two overlapping dark volumes clears the bot's flag.
    leftOne.transform().SetPosition({3.5f, 0.0f, 0.0f});
    Frames(3);
    EXPECT_FALSE(Of<ActorSimpleAreaDetector>(leftOne).InDarkArea());
    leftOne.Kill();
    open.Kill();
    EXPECT_EQ(world.crimes, (std::vector<bool>{false, false}));
}

}  // namespace
}  // namespace QfTest
