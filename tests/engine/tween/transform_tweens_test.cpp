/*
 * Exercises the tweens that act on a Transform: moves, scales, rotations, turns, looking at a
 * point and a punch. Each test builds its own Scene, starts tweens on objects, runs frames and
 * reads the transforms back. Creating a tween changes nothing yet, so a test can still move the
 * object before the next frame. Headings are compared through HeadingDelta, since plain
 * subtraction would put 359.9 and 0.1 almost a full turn apart.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/rotation.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"

namespace Engine {
namespace {

constexpr float kDt = 0.1f;

// Signed difference b - a of two headings in degrees, in (-180, 180].
float HeadingDelta(float a, float b) {
    // The result of fmod keeps the sign of b - a and lies within (-360, 360), so a single
    // correction by 360 is enough. For 350 to 10 it gives -340, which becomes 20; for 10 to 350 it
    // gives 340, which becomes -20.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    // With <= here and > above, an exact half turn comes out as +180 from either direction.
    if (d <= -180.0f)
        d += 360.0f;
    return d;
}

// Takes the world rotation, so a turned parent is included; the local cases below read
// LocalRotation instead.
float Heading(const Transform& t) {
    return EulerAngles(t.Rotation()).y;
}

TEST(TransformTweens, MovesAndScalesReachTheirEnds) {
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    // The offset parent makes world and local positions differ: the child's world end (1, 2, 3) is
    // (-9, 2, 3) in the parent's space, while the other object gets (1, 2, 3) as its local end.
    parent.transform().SetPosition({10, 0, 0});
    GameObject& child = scene.CreateObject("child", &parent.transform());
    GameObject& other = scene.CreateObject("other", &parent.transform());
    Tweens::Move(child.transform(), {1, 2, 3}, 0.5f);
    Tweens::LocalMove(other.transform(), {1, 2, 3}, 0.5f).SetEase(Ease::Linear);
    GameObject& scaled = scene.CreateObject("scaled");
    Tweens::Scale(scaled.transform(), 2.0f, 0.5f);
    scene.RunFrames(2, kDt);
    // Two frames cover 0.2 s of 0.5 s, which on a linear ease from 0 to 1 is 0.4.
    EXPECT_NEAR(other.transform().LocalPosition().x, 0.4f, 1e-5f);
    scene.RunFrames(3, kDt);
    // The world position is computed through the parent, hence the tolerance. The local values
    // below are compared exactly, so the last step has to write the end itself and not a value
    // interpolated close to it.
    const glm::vec3 world = child.transform().Position();
    EXPECT_NEAR(world.x, 1.0f, 1e-4f);
    EXPECT_NEAR(world.z, 3.0f, 1e-4f);
    EXPECT_EQ(other.transform().LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(scaled.transform().LocalScale(), glm::vec3(2.0f));
    Tweens::Scale(scaled.transform(), glm::vec3(0, 1, 0), 0.0f);
    scene.Frame(kDt);
    EXPECT_EQ(scaled.transform().LocalScale(), glm::vec3(0, 1, 0));
}

TEST(TransformTweens, RotationTakesTheShortestWayAcrossZero) {
    struct Case {
        float from, to;
        float midway;  // heading half-way through (linear ease)
    };
    // The midway heading tells the two ways round apart. From 300 to 60 the short way is 120
    // degrees up through 360, so half-way is 0; the long way would pass 180.
    const Case cases[] = {
        {350.0f, 10.0f, 0.0f}, {10.0f, 350.0f, 0.0f},  {0.0f, 270.0f, 315.0f},
        {300.0f, 60.0f, 0.0f}, {20.0f, 120.0f, 70.0f},
    };
    for (bool local : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (local ? "local " : "world ") << c.from << " -> " << c.to);
            Scene scene;
            GameObject& parent = scene.CreateObject("parent");
            // The turned parent keeps world and local rotation 40 degrees apart, so a tween
            // working in the wrong space misses its end by that much.
            parent.transform().SetEulerAngles({0, 40, 0});
            GameObject& o = scene.CreateObject("o", &parent.transform());
            Tween t;
            if (local) {
                o.transform().SetLocalEulerAngles({0, c.from, 0});
                t = Tweens::LocalRotate(o.transform(), {0, c.to, 0}, 1.0f);
            } else {
                o.transform().SetEulerAngles({0, c.from, 0});
                t = Tweens::Rotate(o.transform(), {0, c.to, 0}, 1.0f);
            }
            // The linear ease puts frame 5 of 10 at exactly half the angle.
            t.SetEase(Ease::Linear);
            auto heading = [&] {
                return local ? EulerAngles(o.transform().LocalRotation()).y : Heading(o.transform());
            };
            // The turns of the single frames are summed without sign. The largest is 12 degrees
            // (120 over ten frames), far below the 180 where HeadingDelta would wrap. From 350 to
            // 10 the short way sums to 20 and the long way to 340, though both end at the same
            // heading.
            float previous = c.from, travelled = 0.0f;
            for (int frame = 1; frame <= 10; ++frame) {
                scene.Frame(kDt);
                travelled += std::abs(HeadingDelta(previous, heading()));
                previous = heading();
                if (frame == 5) {
                    EXPECT_NEAR(HeadingDelta(heading(), c.midway), 0.0f, 1e-2f);
                }
            }
            EXPECT_NEAR(HeadingDelta(heading(), c.to), 0.0f, 1e-3f);
            EXPECT_NEAR(travelled, std::abs(HeadingDelta(c.from, c.to)), 1e-2f) << "no detour";
        }
    }
}

TEST(TransformTweens, TurnByAddsToTheHeadingAboutTheOwnVerticalAxis) {
    struct Case {
        float start, turn, midway, end;
    };
    // The turn is an amount, not a goal, so it is not shortened: 360 passes 180 half-way and ends
    // where it began, and 10 + 540 passes 280 and ends at 550, which is heading 190.
    for (const Case& c :
         {Case{30, 90, 75, 120}, Case{30, -90, 345, 300}, Case{0, 360, 180, 0}, Case{10, 540, 280, 190}}) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.turn);
        Scene scene;
        GameObject& bot = scene.CreateObject("bot");
        bot.transform().SetEulerAngles({0, c.start, 0});
        Tweens::TurnBy(bot.transform(), c.turn, 1.0f).SetEase(Ease::Linear);
        scene.RunFrames(5, kDt);
        EXPECT_NEAR(HeadingDelta(Heading(bot.transform()), c.midway), 0.0f, 1e-2f);
        scene.RunFrames(5, kDt);
        EXPECT_NEAR(HeadingDelta(Heading(bot.transform()), c.end), 0.0f, 1e-2f);
    }

    // A tilted object turns about its own up, not the world's.
    Scene scene;
    GameObject& tilted = scene.CreateObject("tilted");
    tilted.transform().SetEulerAngles({0, 0, 90});
    // Rolled by 90 degrees, the object's up lies flat in the world. A turn about that axis leaves
    // it in place, while a turn about the world's vertical would swing it round by 90 degrees.
    const glm::vec3 up = tilted.transform().Up();
    Tweens::TurnBy(tilted.transform(), 90, 0.5f);
    scene.RunFrames(5, kDt);
    EXPECT_NEAR(glm::length(tilted.transform().Up() - up), 0.0f, 1e-4f);
}

TEST(TransformTweens, LookAtAboutTheVerticalAxisOnlyKeepsThePitch) {
    Scene scene;
    GameObject& bot = scene.CreateObject("bot");
    bot.transform().SetPosition({0, 0, 0});
    bot.transform().SetEulerAngles({0, 0, 0});
    const glm::vec3 point(5, 5, 5);  // ahead-right and above
    Tween t = Tweens::LookAt(bot.transform(), point, 1.0f, AxisConstraint::Y);
    scene.RunFrames(10, kDt);
    EXPECT_FALSE(t.IsPlaying());
    // The point is 5 above the bot, yet the forward stays level; equal x and z offsets give the
    // heading of 45.
    const glm::vec3 forward = bot.transform().Forward();
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f) << "no pitch";
    EXPECT_NEAR(HeadingDelta(Heading(bot.transform()), 45.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(bot.transform().Up().y, 1.0f, 1e-5f);

    // Free on all axes: the forward points at the point.
    GameObject& watcher = scene.CreateObject("watcher");
    watcher.transform().SetEulerAngles({0, 200, 0});
    Tweens::LookAt(watcher.transform(), point, 0.5f);
    scene.RunFrames(5, kDt);
    // The watcher stands at the origin, so the direction to the point is the point itself,
    // normalised. A dot product of 1 means both directions agree.
    const glm::vec3 toPoint = glm::normalize(point);
    EXPECT_NEAR(glm::dot(watcher.transform().Forward(), toPoint), 1.0f, 1e-5f);
}

TEST(TransformTweens, LookAtReadsThePositionWhenItStarts) {
    Scene scene;
    GameObject& bot = scene.CreateObject("bot");
    // Seen from the origin this point lies behind, at heading 180. From z = -20 it is 10 ahead, at
    // heading 0, so the result shows which position was used.
    Tweens::LookAt(bot.transform(), {0, 0, -10}, 0.5f, AxisConstraint::Y);
    bot.transform().SetPosition({0, 0, -20});  // moved before the first update: the point is now ahead
    scene.RunFrames(5, kDt);
    EXPECT_NEAR(HeadingDelta(Heading(bot.transform()), 0.0f), 0.0f, 1e-3f);

    // Looking at its own position changes nothing.
    bot.transform().SetEulerAngles({0, 77, 0});
    // The direction to its own position has zero length and gives no heading, so the rotation must
    // stay as it was.
    Tweens::LookAt(bot.transform(), bot.transform().Position(), 0.5f);
    scene.RunFrames(5, kDt);
    EXPECT_NEAR(HeadingDelta(Heading(bot.transform()), 77.0f), 0.0f, 1e-3f);
}

TEST(TransformTweens, PunchRotationSwingsAndReturnsToTheStart) {
    struct Case {
        float elasticity;
        bool crossesBack;
    };
    // With elasticity 1 the swing passes the start to the other side; with 0 it stays on the side
    // of the punch.
    for (const Case c : {Case{1.0f, true}, Case{0.0f, false}}) {
        SCOPED_TRACE(testing::Message() << "elasticity " << c.elasticity);
        Scene scene;
        GameObject& holder = scene.CreateObject("holder");
        holder.transform().SetLocalEulerAngles({0, 30, 0});
        // The start is a turned one, so a punch that began or ended at the identity rotation would
        // fail.
        const glm::quat start = holder.transform().LocalRotation();
        Tween t = Tweens::PunchRotation(holder.transform(), {0, 0, 40}, 1.0f, 10, c.elasticity);
        float maxRoll = 0.0f, minRoll = 0.0f;
        for (int i = 0; i < 100; ++i) {
            // Steps of 0.01 s sample the swing finely enough to catch its peaks, and 100 of them
            // cover the whole second.
            scene.Frame(0.01f);
            // Roll offset relative to the start, in the object's own frame.
            const glm::quat offset = glm::inverse(start) * holder.transform().LocalRotation();
            float roll = EulerAngles(offset).z;
            // Brings the roll into a signed range: a swing back by 10 degrees that reads as 350
            // counts as -10.
            if (roll > 180.0f)
                roll -= 360.0f;
            maxRoll = std::max(maxRoll, roll);
            minRoll = std::min(minRoll, roll);
        }
        EXPECT_FALSE(t.IsPlaying());
        EXPECT_LT(AngleBetween(holder.transform().LocalRotation(), start), 1e-3f) << "ends where it started";
        // The first swing must pass half of the 40 degree punch without exceeding it.
        EXPECT_GT(maxRoll, 20.0f);
        EXPECT_LE(maxRoll, 40.0f);
        if (c.crossesBack) {
            EXPECT_LT(minRoll, -10.0f);
        } else {
            EXPECT_GE(minRoll, -1e-3f);
        }
    }
}

TEST(TransformTweens, ATweenOfADestroyedObjectStopsQuietlyInsideASequence) {
    Scene scene;
    GameObject& emoji = scene.CreateObject("emoji");
    GameObject& other = scene.CreateObject("other");
    bool finished = false;
    Sequence s = Tweens::NewSequence(scene);
    // The joined scale runs alongside this one, and the callback waits for both. If the destroyed
    // object's tween held its place in the sequence, the callback would not run.
    s.Append(Tweens::Scale(emoji.transform(), 2.0f, 0.3f));
    s.Join(Tweens::Scale(other.transform(), 2.0f, 0.3f));
    s.AppendCallback([&] { finished = true; });
    scene.Frame(kDt);
    // One of the three frames has passed, so the tween is stopped in the middle of its run.
    scene.Destroy(&emoji);
    scene.RunFrames(5, kDt);
    EXPECT_TRUE(finished) << "the rest of the sequence goes on";
    EXPECT_EQ(other.transform().LocalScale(), glm::vec3(2.0f));
}

}  // namespace
}  // namespace Engine
