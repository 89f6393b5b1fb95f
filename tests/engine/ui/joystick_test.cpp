#include <stdexcept>

#include <gtest/gtest.h>

#include "canvas_fixture.h"
#include "engine/ui/joystick.h"

namespace {

using Engine::Key;
using Engine::TouchPhase;
using Engine::UI::Joystick;
using UiTest::CanvasScene;

// A 400x400 stick centred at (540, 400) on the reference screen: radius 200 pixels.
struct StickScene : CanvasScene {
    StickScene() {
        auto& o = Element("stick", {340, 200}, {400, 400});
        stick = &o.AddComponent<Joystick>();
        auto& knob = Element("knob", {0, 0}, {100, 100}, &o);
        auto* k = knob.GetComponent<Engine::UI::RectTransform>();
        k->anchorMin = k->anchorMax = k->pivot = {0.5f, 0.5f};
        stick->handle = k;
    }
    Joystick* stick = nullptr;
    const glm::vec2 centre{540.0f, 400.0f};
};

struct AxisCase {
    const char* name;
    glm::vec2 offset;  // pixels from the centre
    float horizontal, vertical;
};
void PrintTo(const AxisCase& c, std::ostream* os) {
    *os << c.name;
}

class JoystickAxes : public ::testing::TestWithParam<AxisCase> {};

TEST_P(JoystickAxes, TouchDeflectsByFractionOfRadius) {
    const AxisCase& c = GetParam();
    StickScene s;
    s.Touch(0, TouchPhase::Began, s.centre);
    s.Touch(0, TouchPhase::Moved, s.centre + c.offset);
    EXPECT_NEAR(s.stick->GetAxis("horizontal"), c.horizontal, 1e-4) << c.name;
    EXPECT_NEAR(s.stick->GetAxis("vertical"), c.vertical, 1e-4) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, JoystickAxes,
                         ::testing::Values(AxisCase{"half_right", {100, 0}, 0.5f, 0.0f},
                                           AxisCase{"full_down", {0, -200}, 0.0f, -1.0f},
                                           AxisCase{"beyond_radius_clamped", {0, 600}, 0.0f, 1.0f},
                                           AxisCase{
                                               "diagonal_clamped_to_circle", {300, 300}, 0.7071f, 0.7071f},
                                           AxisCase{"inside_dead_zone", {10, 5}, 0.0f, 0.0f},
                                           AxisCase{"left_quarter", {-50, 0}, -0.25f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Joystick, ReleaseAndResetReturnToZero) {
    StickScene s;
    s.Touch(0, TouchPhase::Began, s.centre + glm::vec2(100, 0));
    EXPECT_NEAR(s.stick->Horizontal(), 0.5f, 1e-4);
    EXPECT_NEAR(s.stick->handle->anchoredPosition.x, 100.0f, 1e-3);  // knob follows, canvas units
    s.Touch(0, TouchPhase::Ended, s.centre + glm::vec2(100, 0));
    EXPECT_FLOAT_EQ(s.stick->Horizontal(), 0.0f);
    EXPECT_FALSE(s.stick->IsHeld());

    // Reset while held: the stick lets go and ignores the rest of that touch.
    s.Touch(1, TouchPhase::Began, s.centre + glm::vec2(0, 150));
    ASSERT_TRUE(s.stick->IsHeld());
    s.stick->Reset();
    EXPECT_FLOAT_EQ(s.stick->Vertical(), 0.0f);
    s.Touch(1, TouchPhase::Moved, s.centre + glm::vec2(0, 180));
    EXPECT_FLOAT_EQ(s.stick->Vertical(), 0.0f);
    EXPECT_FLOAT_EQ(s.stick->handle->anchoredPosition.y, 0.0f);
}

TEST(Joystick, TouchStartingOutsideDoesNotGrab) {
    StickScene s;
    s.Touch(0, TouchPhase::Began, {540, 1500});
    s.Touch(0, TouchPhase::Moved, s.centre + glm::vec2(100, 0));
    EXPECT_FALSE(s.stick->IsHeld());
    EXPECT_FLOAT_EQ(s.stick->Horizontal(), 0.0f);
}

TEST(Joystick, HeldTouchKeepsStickWhileLeavingItsArea) {
    StickScene s;
    s.Touch(0, TouchPhase::Began, s.centre);
    s.Touch(0, TouchPhase::Moved, s.centre + glm::vec2(-900, 0));
    EXPECT_FLOAT_EQ(s.stick->Horizontal(), -1.0f);
}

TEST(Joystick, KeysDeflectWhenNoTouchHoldsIt) {
    StickScene s;
    s.scene.input().QueueKey(Key::D, true);
    s.scene.input().QueueKey(Key::Up, true);
    s.scene.Frame(0.02f);
    EXPECT_NEAR(s.stick->Horizontal(), 0.7071f, 1e-4);
    EXPECT_NEAR(s.stick->Vertical(), 0.7071f, 1e-4);
    // A touch takes over from the keys.
    s.Touch(0, TouchPhase::Began, s.centre + glm::vec2(-100, 0));
    EXPECT_NEAR(s.stick->Horizontal(), -0.5f, 1e-4);
    s.Touch(0, TouchPhase::Ended, s.centre);
    s.scene.input().QueueKey(Key::D, false);
    s.scene.input().QueueKey(Key::Up, false);
    s.scene.Frame(0.02f);
    EXPECT_FLOAT_EQ(s.stick->Horizontal(), 0.0f);
    EXPECT_FLOAT_EQ(s.stick->Vertical(), 0.0f);
}

TEST(Joystick, UnknownAxisNameIsAnError) {
    StickScene s;
    EXPECT_THROW(s.stick->GetAxis("Horizontal"), std::invalid_argument);
}

}  // namespace
