/*
 * Checks how anchors, pivot, offset and size resolve to a pixel rectangle, first for single
 * elements, then for the canvas scale and safe area, and last for nested elements. Tests write a
 * RectTransform's fields directly and read the rectangle back with no frame in between, so
 * resolving has to work from the current field values and the current screen. Layout fields are in
 * reference units, and the canvas scale turns them into pixels.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "canvas_fixture.h"

namespace {

using Engine::UI::RectTransform;
using UiTest::CanvasScene;

struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot;
    glm::vec2 position, size;
    // Expected rect on the 1080x1920 reference screen; a 540x960 screen halves it.
    glm::vec2 min, max;
};
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

class AnchoredLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(AnchoredLayout, ResolvesAtReferenceAndHalfSize) {
    const LayoutCase& c = GetParam();
    // The same fields are resolved on both screens, so a size or offset that missed the canvas
    // scale would pass at factor 1 and fail at 0.5.
    for (float factor : {1.0f, 0.5f}) {
        CanvasScene s(static_cast<int>(1080 * factor), static_cast<int>(1920 * factor));
        auto& r = *s.Element("e", {0, 0}, {0, 0}).GetComponent<RectTransform>();
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        r.anchoredPosition = {c.position.x, c.position.y, 0.0f};
        r.sizeDelta = c.size;
        const auto rect = r.ScreenRect();
        EXPECT_NEAR(rect.min.x, c.min.x * factor, 1e-3) << c.name << " factor " << factor;
        EXPECT_NEAR(rect.min.y, c.min.y * factor, 1e-3) << c.name << " factor " << factor;
        EXPECT_NEAR(rect.max.x, c.max.x * factor, 1e-3) << c.name << " factor " << factor;
        EXPECT_NEAR(rect.max.y, c.max.y * factor, 1e-3) << c.name << " factor " << factor;
    }
}

// Where the anchors coincide, size is the element's own size: the top right case has its pivot at
// (1080-20, 1920-30) = (1060, 1890) and extends 100x50 down and left. Where they are apart, size
// is added to the span between them: the inset case is 1080-100 = 980 wide, centred on 540, giving
// 50 to 1030. The strip does both, stretching in x and keeping its own height of 300 in y.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnchoredLayout,
    ::testing::Values(
        LayoutCase{"bottom_left", {0, 0}, {0, 0}, {0, 0}, {100, 200}, {300, 400}, {100, 200}, {400, 600}},
        LayoutCase{
            "centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910}, {640, 1010}},
        LayoutCase{"top_right", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {100, 50}, {960, 1840}, {1060, 1890}},
        LayoutCase{
            "stretched_inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {50, 100}, {1030, 1820}},
        LayoutCase{"bottom_strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 300}, {0, 40}, {1080, 340}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasScale, OtherAspectBlendsWidthAndHeightRatios) {
    CanvasScene s(1080, 2400);  // taller phone: width ratio 1, height ratio 1.25
    // The blend is the geometric mean, sqrt(1 * 1.25), about 1.118. The arithmetic mean, 1.125,
    // would fall outside the tolerance.
    EXPECT_NEAR(s.canvas->ScaleFactor(s.scene.screen()), std::sqrt(1.25f), 1e-4);
    // At 0 the width ratio alone decides, here 1080/1080.
    s.canvas->matchWidthOrHeight = 0.0f;
    EXPECT_NEAR(s.canvas->ScaleFactor(s.scene.screen()), 1.0f, 1e-5);
    // A stretched element still covers the whole screen whatever the scale.
    auto& r = *s.Element("full", {0, 0}, {0, 0}).GetComponent<RectTransform>();
    // At scale 1 this screen is 2400 units tall, more than the reference 1920, so the element has
    // to follow the real canvas size.
    r.StretchToParent();
    EXPECT_NEAR(r.ScreenRect().max.y, 2400.0f, 1e-3);
}

// A notch at the top and a bar at the bottom: elements anchored to the edges keep clear of
// them, and the canvas's scale stays that of the whole screen.
TEST(CanvasScale, ScreenSpaceLayoutKeepsClearOfTheSafeAreaInsets) {
    CanvasScene s(1080, 1920);
    // In order: left, bottom, right, top. The usable area then runs from (30, 60) to (1080-10,
    // 1920-120) = (1070, 1800).
    s.scene.screen().safeArea = {30.0f, 60.0f, 10.0f, 120.0f};
    // A scale taken from the usable width would be 1040/1080, about 0.96.
    EXPECT_NEAR(s.canvas->ScaleFactor(s.scene.screen()), 1.0f, 1e-5);
    auto& full = *s.Element("full", {0, 0}, {0, 0}).GetComponent<RectTransform>();
    full.StretchToParent();
    EXPECT_NEAR(full.ScreenRect().min.x, 30.0f, 1e-3);
    EXPECT_NEAR(full.ScreenRect().min.y, 60.0f, 1e-3);
    EXPECT_NEAR(full.ScreenRect().max.x, 1070.0f, 1e-3);
    EXPECT_NEAR(full.ScreenRect().max.y, 1800.0f, 1e-3);
    auto& corner = *s.Element("corner", {0, 0}, {0, 0}).GetComponent<RectTransform>();
    corner.anchorMin = corner.anchorMax = corner.pivot = {1.0f, 1.0f};
    corner.sizeDelta = {100.0f, 50.0f};
    EXPECT_NEAR(corner.ScreenRect().max.x, 1070.0f, 1e-3);
    EXPECT_NEAR(corner.ScreenRect().max.y, 1800.0f, 1e-3);
}

TEST(RectHierarchy, ChildLaysOutInsideScaledParent) {
    CanvasScene s;
    auto& parent = s.Element("parent", {100, 100}, {400, 400});
    parent.GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};  // pivot at the parent's centre
    // The z value takes part in depth: the child's 2 adds to this 5, giving the 7 checked at the
    // end.
    parent.GetComponent<RectTransform>()->anchoredPosition = {300, 300, 5};
    parent.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    auto& child = s.Element("child", {0, 0}, {100, 100}, &parent);
    child.GetComponent<RectTransform>()->anchoredPosition.z = 2;

    // Parent: centre (300,300), 400x400 scaled by 0.5 about it -> (200,200)-(400,400).
    const auto p = parent.GetComponent<RectTransform>()->Resolve();
    EXPECT_NEAR(p.rect.min.x, 200.0f, 1e-3);
    EXPECT_NEAR(p.rect.max.y, 400.0f, 1e-3);
    // Child at the parent's bottom-left corner, 100x100 parent units -> 50x50 pixels.
    const auto c = child.GetComponent<RectTransform>()->Resolve();
    EXPECT_NEAR(c.rect.min.x, 200.0f, 1e-3);
    EXPECT_NEAR(c.rect.min.y, 200.0f, 1e-3);
    EXPECT_NEAR(c.rect.max.x, 250.0f, 1e-3);
    EXPECT_FLOAT_EQ(c.depth, 7.0f);
}

TEST(RectHierarchy, SetPositionPlacesPivotAndKeepsRoundTrip) {
    CanvasScene s(540, 960);
    auto& parent = s.Element("parent", {100, 100}, {400, 400});
    auto& child = s.Element("child", {10, 10}, {50, 50}, &parent);
    auto* r = child.GetComponent<RectTransform>();
    // The argument is in screen pixels, while the stored offset is in parent units, so the call
    // has to undo both the canvas scale and the parent's placement. In y that is (200-50)/0.5 =
    // 300.
    r->SetPosition({300.0f, 200.0f, 4.0f});
    const glm::vec3 p = r->Position();
    EXPECT_NEAR(p.x, 300.0f, 1e-3);
    EXPECT_NEAR(p.y, 200.0f, 1e-3);
    EXPECT_NEAR(p.z, 4.0f, 1e-5);
    // Canvas scale 0.5, parent pivot at pixel (50,50): (300-50)/0.5 = 500 reference units.
    EXPECT_NEAR(r->anchoredPosition.x, 500.0f, 1e-3);
}

}  // namespace
