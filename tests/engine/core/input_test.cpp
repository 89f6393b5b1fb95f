/*
 * Checks how queued touch, key and focus events turn into per-frame state. Events are queued first
 * and take effect at Poll, which stands for the start of a frame, so each expectation describes
 * the frame opened by the latest Poll. Short-lived states such as Began, key down or a focus loss
 * must last exactly one frame, and a press and release queued together must not cancel out.
 */
#include <gtest/gtest.h>

#include "engine/core/input.h"

namespace {
using Engine::Input;
using Engine::Key;
using Engine::TouchPhase;

TEST(Input, ATapWithinOneFrameIsSeenOverTwoFrames) {
    Input in;
    in.QueueTouch(3, TouchPhase::Began, {10, 20});
    in.QueueTouch(3, TouchPhase::Ended, {12, 20});
    in.Poll();
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.Touches()[0].phase, TouchPhase::Began);
    // Nothing new is queued here: the Ended event was held back by the first Poll, so that Began
    // could be seen on its own.
    in.Poll();
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.Touches()[0].phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(in.Touches()[0].position.x, 12.0f);
    in.Poll();
    EXPECT_EQ(in.TouchCount(), 0);
}

TEST(Input, HeldFingerIsStationaryUntilItMoves) {
    Input in;
    in.QueueTouch(0, TouchPhase::Began, {0, 0});
    in.Poll();
    in.Poll();
    EXPECT_EQ(in.Touches()[0].phase, TouchPhase::Stationary);
    in.QueueTouch(0, TouchPhase::Moved, {5, 0});
    in.QueueTouch(0, TouchPhase::Moved, {8, 0});
    in.Poll();
    EXPECT_EQ(in.Touches()[0].phase, TouchPhase::Moved);
    // Both moves fall into one frame and merge, so the delta runs from 0 to 8 and is not just the
    // last step of 3.
    EXPECT_FLOAT_EQ(in.Touches()[0].deltaPosition.x, 8.0f);
}

TEST(Input, KeyDownAndUpLastOneFrameEach) {
    Input in;
    in.QueueKey(Key::KeypadEnter, true);
    in.QueueKey(Key::KeypadEnter, false);
    in.Poll();
    EXPECT_TRUE(in.GetKeyDown(Key::KeypadEnter));
    EXPECT_TRUE(in.GetKey(Key::KeypadEnter));
    // The release waits for this second Poll, as the press had the first frame to itself.
    in.Poll();
    EXPECT_FALSE(in.GetKeyDown(Key::KeypadEnter));
    EXPECT_TRUE(in.GetKeyUp(Key::KeypadEnter));
    EXPECT_FALSE(in.GetKey(Key::KeypadEnter));
    in.Poll();
    EXPECT_FALSE(in.GetKeyUp(Key::KeypadEnter));
}

}  // namespace

namespace {

TEST(Input, FocusLossIsSeenForOneFrame) {
    Engine::Input input;
    EXPECT_TRUE(input.HasFocus());
    input.QueueFocus(false);
    input.Poll();
    EXPECT_TRUE(input.FocusLost());
    EXPECT_FALSE(input.HasFocus());
    input.Poll();
    EXPECT_FALSE(input.FocusLost());
    // Lost and regained between two frames (a quick switch away): still seen as a loss.
    input.QueueFocus(true);
    // Focus has to be back before the next part, because a loss counts only when there was focus
    // to lose.
    input.Poll();
    input.QueueFocus(false);
    input.QueueFocus(true);
    input.Poll();
    EXPECT_TRUE(input.FocusLost());
    EXPECT_TRUE(input.HasFocus());
    // A second loss report (minimised after losing the focus) is not a new loss.
    input.QueueFocus(false);
    input.Poll();
    input.QueueFocus(false);
    input.Poll();
    EXPECT_FALSE(input.FocusLost());
}

}  // namespace
