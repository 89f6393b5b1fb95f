/*
 * Feeds touches through a scene frame by frame and checks how a detector turns them into swipes
 * and taps, and how a controller translates swipes into input directions. The fixture records the
 * static events of both classes in vectors. Those events outlive a test, so tear-down has to
 * unsubscribe the handlers, which capture the fixture. A touch is judged from its start to its
 * current position, at release and, if the settings ask for it, also while it moves.
 */
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "common/input/swipe_controller.h"
#include "common/input/touch_detector.h"
#include "engine/core/scene.h"

namespace {

using Common::Input::InputDirection;
using Common::Input::SwipeController;
using Common::Input::SwipeData;
using Common::Input::SwipeDirection;
using Common::Input::TouchDetector;
using Common::Input::TouchDetectorSettings;
using Engine::TouchPhase;

constexpr float kDt = 0.02f;

// A scene with one detector (and optionally a controller) and recorders on the static events.
class TouchFixture : public ::testing::Test {
  protected:
    // The controller joins the detector's own object, which lets a test fetch it later through the
    // detector.
    void Make(TouchDetectorSettings settings, bool withController = false) {
        auto& o = scene.CreateObject("input");
        detector = &o.AddComponent<TouchDetector>(settings);
        if (withController)
            o.AddComponent<SwipeController>();
    }
    void SetUp() override {
        swipeId = TouchDetector::SwipeDetected.Subscribe([this](const SwipeData& s) { swipes.push_back(s); });
        tapId = TouchDetector::TouchDetected.Subscribe([this](glm::vec2 p) { taps.push_back(p); });
        receivedId =
            SwipeController::SwipeReceived.Subscribe([this](InputDirection d) { received.push_back(d); });
    }
    void TearDown() override {
        TouchDetector::SwipeDetected.Unsubscribe(swipeId);
        TouchDetector::TouchDetected.Unsubscribe(tapId);
        SwipeController::SwipeReceived.Unsubscribe(receivedId);
    }
    // Queues one touch event and runs the frame that applies it.
    void Step(int finger, TouchPhase phase, glm::vec2 position) {
        scene.input().QueueTouch(finger, phase, position);
        scene.Frame(kDt);
    }
    // Reduces the recorded swipes to their directions in order of arrival, so a whole gesture can
    // be compared at once.
    std::vector<SwipeDirection> Directions() const {
        std::vector<SwipeDirection> out;
        for (auto& s : swipes)
            out.push_back(s.SwipeDirection);
        return out;
    }

    Engine::Scene scene;
    TouchDetector* detector = nullptr;
    std::vector<SwipeData> swipes;
    std::vector<glm::vec2> taps;
    std::vector<InputDirection> received;
    Engine::Event<const SwipeData&>::Id swipeId = 0;
    Engine::Event<glm::vec2>::Id tapId = 0;
    Engine::Event<InputDirection>::Id receivedId = 0;
};

// One touch that starts, ends displaced by move, and is expected to give a swipe, a tap or
// neither. An empty expected means no swipe; a movement too short or too diagonal for a swipe can
// still be too long for a tap.
struct ReleaseCase {
    const char* name;
    glm::vec2 move;
    std::optional<SwipeDirection> expected;
    bool tap;
};

TEST_F(TouchFixture, ReleaseClassifiesMovementsWithDistanceAndDiagonalThresholds) {
    // The distance limit is inclusive: 50 passes and 49 does not. {100, 60} is about 117 long, so
    // it fails for its direction alone. A tap tolerates a little movement: {0.5, 0.5} is about
    // 0.71 long and still counts.
    const ReleaseCase cases[] = {
        {"right", {200, 20}, SwipeDirection::Right, false},
        {"left", {-200, 20}, SwipeDirection::Left, false},
        {"up", {10, 120}, SwipeDirection::Up, false},
        {"down", {10, -120}, SwipeDirection::Down, false},
        {"just long enough", {50, 0}, SwipeDirection::Right, false},
        {"too short, not a tap", {49, 0}, std::nullopt, false},
        {"diagonal", {100, 100}, std::nullopt, false},
        {"too close to diagonal", {100, 60}, std::nullopt, false},  // |a - b| = 0.21
        {"no movement is a tap", {0, 0}, std::nullopt, true},
        {"sub-pixel movement is a tap", {0.5f, 0.5f}, std::nullopt, true},
    };
    Make({.minDetectionDistance = 50, .minRelativeSideValueCoefficient = 0.5f});
    int finger = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        swipes.clear();
        taps.clear();
        const glm::vec2 start(300, 400);
        // Each case uses a new finger number, so a touch left over from one case can't be
        // continued by the next.
        Step(finger, TouchPhase::Began, start);
        Step(finger, TouchPhase::Ended, start + c.move);
        if (c.expected) {
            ASSERT_EQ(swipes.size(), 1u);
            EXPECT_EQ(swipes[0].SwipeDirection, *c.expected);
            EXPECT_EQ(swipes[0].StartPosition, start);
            EXPECT_EQ(swipes[0].EndPosition, start + c.move);
        } else {
            EXPECT_TRUE(swipes.empty());
        }
        ASSERT_EQ(taps.size(), c.tap ? 1u : 0u);
        if (c.tap) {
            // The tap is reported where the touch began, even if it ended half a pixel away.
            EXPECT_EQ(taps[0], start);
        }
        // A released touch must be dropped from the active ones, whatever it was judged to be.
        EXPECT_TRUE(detector->ActiveTouches().empty());
        ++finger;
    }
}

TEST(SwipeTest, DiagonalFailsForAnyPositiveCoefficientAndEqualSidesCountAsVertical) {
    // Equal sides leave no difference between the axes, so even a coefficient of 0.001 refuses
    // {80, -80}, although its length of about 113 is far above the minimum of 10. A coefficient of
    // zero switches this check off in effect.
    for (float coefficient : {0.001f, 0.5f, 1.0f}) {
        EXPECT_FALSE(TouchDetector::PassesSwipeTest({80, -80}, 10, coefficient)) << coefficient;
    }
    EXPECT_TRUE(TouchDetector::PassesSwipeTest({80, -80}, 10, 0.0f));
    // With equal sides the sign of y decides: -80 is down and 80 is up, whatever x is.
    EXPECT_EQ(TouchDetector::DirectionOf({80, -80}), SwipeDirection::Down);
    EXPECT_EQ(TouchDetector::DirectionOf({-80, 80}), SwipeDirection::Up);
}

TEST_F(TouchFixture, ControllerTranslatesEveryDirectionAndStopsWhenDestroyed) {
    Make({.minDetectionDistance = 50, .minRelativeSideValueCoefficient = 0.5f}, true);
    const glm::vec2 moves[] = {{200, 20}, {-200, 0}, {0, 200}, {0, -200}};
    for (int i = 0; i < 4; ++i) {
        Step(i, TouchPhase::Began, {500, 500});
        Step(i, TouchPhase::Ended, glm::vec2(500, 500) + moves[i]);
    }
    EXPECT_EQ(received, (std::vector<InputDirection>{InputDirection::Right, InputDirection::Left,
                                                     InputDirection::Up, InputDirection::Down}));

    // Removes the controller component alone; the detector stays on its object and goes on
    // working.
    scene.Destroy(detector->GetComponent<SwipeController>());
    scene.Frame(kDt);
    received.clear();
    Step(9, TouchPhase::Began, {500, 500});
    Step(9, TouchPhase::Ended, {800, 500});
    // Four swipes from the loop plus this one: the detector still reports, but the destroyed
    // controller no longer passes the swipe on.
    EXPECT_EQ(swipes.size(), 5u);
    EXPECT_TRUE(received.empty());
}

TEST(SwipeControllerTest, ValueOutsideTheEnumerationIsOutOfRange) {
    // The cast produces a value that matches no enumerator, which must be refused rather than
    // mapped to some direction.
    EXPECT_THROW(SwipeController::ToInputDirection(static_cast<SwipeDirection>(7)), std::out_of_range);
}

TEST_F(TouchFixture, MidSwipeWithSameDirectionOnceReportsALongSwipeOnlyWhileMoving) {
    Make({.minDetectionDistance = 50,
          .minRelativeSideValueCoefficient = 0.5f,
          .processMidSwipe = true,
          .sameDirectionOnlyOncePerSwipe = true});
    Step(0, TouchPhase::Began, {100, 100});
    Step(0, TouchPhase::Moved, {130, 100});  // too short yet
    EXPECT_TRUE(swipes.empty());
    // This is the first position that passes, 100 across and 5 up. The later movement and the
    // release also point right, and a direction already reported for this touch is not reported
    // again.
    Step(0, TouchPhase::Moved, {200, 105});
    Step(0, TouchPhase::Moved, {400, 110});
    Step(0, TouchPhase::Ended, {600, 110});
    EXPECT_EQ(Directions(), std::vector<SwipeDirection>{SwipeDirection::Right});
}

TEST_F(TouchFixture, MovingFingerMustPassTheSwipeTest) {
    Make({.minDetectionDistance = 50, .minRelativeSideValueCoefficient = 0.5f, .processMidSwipe = true});
    Step(0, TouchPhase::Began, {100, 100});
    Step(0, TouchPhase::Moved, {110, 100});  // short
    // From the start this is 70 by 60, about 92 long, so distance is not what stops it.
    Step(0, TouchPhase::Moved, {170, 160});  // diagonal
    EXPECT_TRUE(swipes.empty());
}

TEST_F(TouchFixture, ResetAfterMidSwipeMeasuresTheNextSwipeFromHere) {
    Make({.minDetectionDistance = 50,
          .minRelativeSideValueCoefficient = 0.5f,
          .processMidSwipe = true,
          .resetPositionAfterMidSwipe = true,
          .sameDirectionOnlyOncePerSwipe = false});
    // With the reset on, each reported swipe becomes the origin of the next: 100 right, then 80 up
    // from (200, 100), then 90 right from (200, 180). Repeats of a direction are allowed here, so
    // the second right counts as well.
    Step(0, TouchPhase::Began, {100, 100});
    Step(0, TouchPhase::Moved, {200, 100});  // right, start moves to (200, 100)
    Step(0, TouchPhase::Moved, {200, 180});  // up from there
    Step(0, TouchPhase::Moved, {290, 180});  // right again
    Step(0, TouchPhase::Ended, {290, 180});
    EXPECT_EQ(Directions(), (std::vector<SwipeDirection>{SwipeDirection::Right, SwipeDirection::Up,
                                                         SwipeDirection::Right}));
    ASSERT_EQ(swipes.size(), 3u);
    EXPECT_EQ(swipes[1].StartPosition, glm::vec2(200, 100));
    // The release measures from the last reset: zero movement reads as a tap at that point.
    EXPECT_EQ(taps, std::vector<glm::vec2>{glm::vec2(290, 180)});
}

TEST_F(TouchFixture, WithoutMidSwipeMovementIsOnlyJudgedAtRelease) {
    Make({.minDetectionDistance = 50, .minRelativeSideValueCoefficient = 0.5f});
    Step(0, TouchPhase::Began, {100, 100});
    Step(0, TouchPhase::Moved, {400, 100});
    EXPECT_TRUE(swipes.empty());
    // Measured from the start at (100, 100) this is 200 straight up; the detour to (400, 100)
    // leaves no trace.
    Step(0, TouchPhase::Ended, {100, 300});
    EXPECT_EQ(Directions(), std::vector<SwipeDirection>{SwipeDirection::Up});
}

TEST_F(TouchFixture, CancelledTouchIsForgottenAndTheFingerStartsAfresh) {
    Make({.minDetectionDistance = 50, .minRelativeSideValueCoefficient = 0.5f});
    Step(3, TouchPhase::Began, {100, 100});
    // Ending here would have been a swipe of 300 to the right, but a cancelled touch reports
    // neither swipe nor tap.
    Step(3, TouchPhase::Canceled, {400, 100});
    EXPECT_TRUE(detector->ActiveTouches().empty());
    EXPECT_TRUE(swipes.empty());
    EXPECT_TRUE(taps.empty());
    Step(3, TouchPhase::Began, {400, 100});
    // If the old start at (100, 100) had survived, this release would read as a swipe to the right
    // instead of a tap.
    Step(3, TouchPhase::Ended, {400, 100});
    EXPECT_TRUE(swipes.empty());
    EXPECT_EQ(taps, std::vector<glm::vec2>{glm::vec2(400, 100)});
}

TEST_F(TouchFixture, FingersAreFollowedIndependently) {
    Make({.minDetectionDistance = 50, .minRelativeSideValueCoefficient = 0.5f});
    // Both fingers act within the same frame, so confusing their start positions would show:
    // finger 0 goes up by 200 and finger 1 goes left by 200. The expected list also fixes the
    // order of the two reports.
    scene.input().QueueTouch(0, TouchPhase::Began, {100, 100});
    scene.input().QueueTouch(1, TouchPhase::Began, {500, 500});
    scene.Frame(kDt);
    EXPECT_EQ(detector->ActiveTouches().size(), 2u);
    scene.input().QueueTouch(0, TouchPhase::Ended, {100, 300});
    scene.input().QueueTouch(1, TouchPhase::Ended, {300, 500});
    scene.Frame(kDt);
    EXPECT_EQ(Directions(), (std::vector<SwipeDirection>{SwipeDirection::Up, SwipeDirection::Left}));
}

TEST(TouchQueries, PressedActiveAndReleaseFollowThePhasesOfThisFrame) {
    Engine::Scene scene;
    // These queries are static and read the input directly, so no detector is needed in the scene.
    auto& in = scene.input();
    in.QueueTouch(0, TouchPhase::Began, {1, 1});
    scene.Frame(kDt);
    EXPECT_TRUE(TouchDetector::TouchPressed(in));
    EXPECT_TRUE(TouchDetector::TouchActive(in));
    EXPECT_FALSE(TouchDetector::TouchRelease(in));
    // No new event arrives, so the finger is held: still active, but no longer newly pressed.
    scene.Frame(kDt);
    EXPECT_FALSE(TouchDetector::TouchPressed(in));
    EXPECT_TRUE(TouchDetector::TouchActive(in));
    in.QueueTouch(0, TouchPhase::Ended, {1, 1});
    scene.Frame(kDt);
    EXPECT_TRUE(TouchDetector::TouchRelease(in));
    // The ended touch lasts for the one frame that reports its release and is gone in the next.
    scene.Frame(kDt);
    EXPECT_FALSE(TouchDetector::TouchActive(in));
}

}  // namespace
