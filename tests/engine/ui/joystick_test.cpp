#include <stdexcept>

#include <gtest/gtest.h>

#include "canvas_fixture.h"
#include "engine/ui/joystick.h"
#include "engine/ui/joystick_zone.h"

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

// A floating stick over a zone covering the lower 800 reference units of the screen; the
// stick (400 x 400, centred at (540, 400) units) rests inside it. `width` x `height` pixels.
struct FloatingScene : CanvasScene {
    FloatingScene(int width = 1080, int height = 1920, bool centredPivot = false) : CanvasScene(width, height) {
        auto& area = Element("zone", {0, 0}, {1080, 800});
        auto& o = Element("stick", {340, 200}, {400, 400});
        if (centredPivot) {
            auto* r = o.GetComponent<Engine::UI::RectTransform>();
            r->anchorMin = r->anchorMax = {0.5f, 0.0f};
            r->pivot = {0.5f, 0.5f};
            r->anchoredPosition = {0.0f, 400.0f, 0.0f};
        }
        stick = &o.AddComponent<Joystick>();
        stick->floating = true;
        stick->zone = area.GetComponent<Engine::UI::RectTransform>();
        area.AddComponent<Engine::UI::JoystickZone>().stick = stick;
    }
    float Scale() const { return static_cast<float>(scene.screen().width) / 1080.0f; }
    glm::vec2 Px(glm::vec2 units) const { return units * Scale(); }
    glm::vec2 Centre() const { return stick->GetComponent<Engine::UI::RectTransform>()->ScreenRect().Center(); }
    Joystick* stick = nullptr;
};

struct LandingCase {
    const char* name;
    int width, height;      // screen pixels
    glm::vec2 press;        // reference units
    bool grabs;             // the press takes the stick
    glm::vec2 centre;       // where the stick's centre is while pressed (reference units)
    bool centredPivot = false;
};
void PrintTo(const LandingCase& c, std::ostream* os) {
    *os << c.name;
}

class FloatingJoystick : public ::testing::TestWithParam<LandingCase> {};

TEST_P(FloatingJoystick, LandsWhereTheFingerLandsOnlyInItsZone) {
    const LandingCase& c = GetParam();
    FloatingScene s(c.width, c.height, c.centredPivot);
    const glm::vec2 rest = s.Centre();
    s.Touch(0, TouchPhase::Began, s.Px(c.press));
    EXPECT_EQ(s.stick->IsHeld(), c.grabs);
    EXPECT_NEAR(s.Centre().x, s.Px(c.centre).x, 1e-2);
    EXPECT_NEAR(s.Centre().y, s.Px(c.centre).y, 1e-2);
    EXPECT_FLOAT_EQ(s.stick->Horizontal(), 0.0f);  // the landing itself deflects nothing
    // The thumb steers from where it landed: half the radius (200 units) to the right.
    s.Touch(0, TouchPhase::Moved, s.Px(c.press + glm::vec2(100, 0)));
    EXPECT_NEAR(s.stick->Horizontal(), c.grabs ? 0.5f : 0.0f, 1e-3);
    s.Touch(0, TouchPhase::Ended, s.Px(c.press + glm::vec2(100, 0)));
    EXPECT_FALSE(s.stick->IsHeld());
    EXPECT_NEAR(s.Centre().x, rest.x, 1e-2);  // back at rest
    EXPECT_NEAR(s.Centre().y, rest.y, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FloatingJoystick,
    ::testing::Values(LandingCase{"zone_left", 1080, 1920, {200, 600}, true, {200, 600}},
                      LandingCase{"zone_right_edge", 1080, 1920, {1000, 100}, true, {1000, 100}},
                      LandingCase{"on_the_resting_stick", 1080, 1920, {540, 400}, true, {540, 400}},
                      LandingCase{"half_size_screen", 540, 960, {300, 700}, true, {300, 700}},
                      LandingCase{"centred_pivot_half_size", 540, 960, {300, 700}, true, {300, 700}, true},
                      LandingCase{"above_the_zone", 1080, 1920, {540, 1500}, false, {540, 400}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FloatingJoystick, FingerMovingInItsFirstFrameLandsWhereItTouched) {
    // Replays press and move a finger in one frame: the stick lands at the contact and the
    // move deflects it, as a fixed stick pressed at its centre would be.
    FloatingScene s;
    s.scene.input().QueueTouch(0, TouchPhase::Began, {540, 400});
    s.scene.input().QueueTouch(0, TouchPhase::Moved, {740, 400});
    s.scene.Frame(0.02f);
    EXPECT_NEAR(s.stick->Horizontal(), 1.0f, 1e-3);
    EXPECT_NEAR(s.Centre().x, 540.0f, 1e-2);
}

TEST(FloatingJoystick, FixedStickIgnoresItsZone) {
    FloatingScene s;
    s.stick->floating = false;
    s.Touch(0, TouchPhase::Began, {200, 600});
    EXPECT_FALSE(s.stick->IsHeld());
    // A press on the stick itself works as it always did: the offset from its fixed centre.
    s.Touch(1, TouchPhase::Began, {640, 400});
    EXPECT_NEAR(s.stick->Horizontal(), 0.5f, 1e-3);
    EXPECT_NEAR(s.Centre().x, 540.0f, 1e-2);
}

TEST(FloatingJoystick, RestsAtItsLandscapePlacementOnAWideScreen) {
    FloatingScene s(1920, 1080);
    // Anchored and pivoted at the lower left, 80 units in.
    s.stick->landscapePlacement = Engine::UI::StickPlacement{{0.0f, 0.0f}, {80.0f, 80.0f}};
    s.scene.Frame(0.02f);
    const auto r = s.stick->GetComponent<Engine::UI::RectTransform>()->Resolve();
    const float unit = r.rect.Size().x / 400.0f;
    EXPECT_NEAR(r.rect.min.x, 80.0f * unit, 1e-2);
    EXPECT_NEAR(r.rect.min.y, 80.0f * unit, 1e-2);
    // Back on a tall screen it rests where it was authored.
    s.scene.screen() = {1080, 1920};
    s.scene.Frame(0.02f);
    EXPECT_NEAR(s.Centre().x, 540.0f, 1e-2);
    EXPECT_NEAR(s.Centre().y, 400.0f, 1e-2);
}

TEST(Joystick, UnknownAxisNameIsAnError) {
    StickScene s;
    EXPECT_THROW(s.stick->GetAxis("Horizontal"), std::invalid_argument);
}

}  // namespace
