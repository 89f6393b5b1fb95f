/*
 * Checks how targets outside the camera's view turn into arrows near the screen edge. A fixture
 * holds a scene, a camera and the indicator; each test places targets, then asks for the arrows,
 * which are worked out from the current poses on each call, so most checks need no frame.
 * Positions are pixels with y going up.
 */
#include <gtest/gtest.h>

#include "engine/core/rotation.h"
#include "engine/core/scene.h"
#include "engine/ui/off_screen_indicator.h"
#include "engine/ui/off_screen_target.h"

namespace {

using Engine::UI::IndicatorCamera;
using Engine::UI::OffScreenIndicator;
using Engine::UI::OffScreenTarget;

struct IndicatorScene {
    IndicatorScene() {
        scene.screen() = {1080, 1920};
        camera = &scene.CreateObject("camera");
        indicator.edgeMargin = 40.0f;
    }
    OffScreenTarget& Target(glm::vec3 at) {
        auto& o = scene.CreateObject("target");
        o.transform().SetPosition(at);
        return o.AddComponent<OffScreenTarget>();
    }
    std::vector<Engine::UI::IndicatorArrow> Arrows() const {
        return indicator.Arrows(IndicatorCamera{&camera->transform(), 60.0f, 0.1f}, scene.screen());
    }
    // Declared ahead of the indicator, which is built from it and so must also be destroyed before
    // it.
    Engine::Scene scene;
    Engine::GameObject* camera = nullptr;
    OffScreenIndicator indicator{scene};
};

struct ArrowCase {
    const char* name;
    glm::vec3 target;
    glm::vec2 position;  // expected arrow position, pixels
    float angle;
};
void PrintTo(const ArrowCase& c, std::ostream* os) {
    *os << c.name;
}

class IndicatorArrows : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(IndicatorArrows, TargetOutsideViewGetsEdgeArrow) {
    const ArrowCase& c = GetParam();
    IndicatorScene s;
    s.Target(c.target);
    const auto arrows = s.Arrows();
    ASSERT_EQ(arrows.size(), 1u) << c.name;
    EXPECT_NEAR(arrows[0].position.x, c.position.x, 0.5f) << c.name;
    EXPECT_NEAR(arrows[0].position.y, c.position.y, 0.5f) << c.name;
    // The angle is compared as a plain number, with no wrap-around: -180 fails where 180 is
    // expected.
    EXPECT_NEAR(arrows[0].angleDegrees, c.angle, 0.1f) << c.name;
}

// On 1080x1920 with a margin of 40, arrows lie within x 40 to 1040 and y 40 to 1880. The first
// target has zero depth, where a perspective divide has no answer; the one straight behind has no
// sideways direction and goes to the bottom edge.
INSTANTIATE_TEST_SUITE_P(Cases, IndicatorArrows,
                         ::testing::Values(ArrowCase{"beside_right", {10, 0, 0}, {1040, 960}, 0.0f},
                                           ArrowCase{"beside_left_ahead", {-50, 0, 5}, {40, 960}, 180.0f},
                                           ArrowCase{"behind_left", {-5, 0, -10}, {40, 960}, 180.0f},
                                           ArrowCase{"straight_behind", {0, 0, -10}, {540, 40}, -90.0f},
                                           ArrowCase{"high_above", {0, 100, 10}, {540, 1880}, 90.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OffScreenIndicator, TargetInViewHasNoArrow) {
    IndicatorScene s;
    // One unit off the axis at depth 10 is under 6 degrees.
    s.Target({1, 1, 10});
    EXPECT_TRUE(s.Arrows().empty());
}

TEST(OffScreenIndicator, FollowsTheCameraPose) {
    IndicatorScene s;
    s.camera->transform().SetEulerAngles({0, 90, 0});  // looking along +x; its right is -z
    s.camera->transform().SetPosition({0, 0, 0});
    // Without the turn this target would be straight behind, with its arrow at x 540.
    s.Target({0, 0, -10});
    const auto arrows = s.Arrows();
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_NEAR(arrows[0].position.x, 1040.0f, 0.5f);
}

TEST(OffScreenIndicator, MarkersAddedDisabledAndRemovedAtRunTime) {
    IndicatorScene s;
    auto& a = s.Target({10, 0, 0});
    auto& b = s.Target({-10, 0, 0});
    EXPECT_EQ(s.Arrows().size(), 2u);
    a.SetEnabled(false);
    ASSERT_EQ(s.Arrows().size(), 1u);
    EXPECT_EQ(s.Arrows()[0].target.Get(), &b);
    a.SetEnabled(true);
    EXPECT_EQ(s.Arrows().size(), 2u);
    s.scene.Destroy(&b);
    EXPECT_EQ(s.Arrows().size(), 1u);  // destroyed markers stop counting at once
    s.scene.Frame(0.02f);
    EXPECT_EQ(s.indicator.Targets().size(), 1u);
    a.gameObject().SetActive(false);
    EXPECT_TRUE(s.Arrows().empty());
}

}  // namespace
