// Fitting the light's frustum to a camera's view: it covers the visible ground, stays one size
// while the camera moves, and moves only in whole texels.
#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/shadow_frustum.h"

namespace {

using Engine::Render::ShadowFrustum;

constexpr int kMapSize = 1024;
const glm::vec3 kLight = glm::normalize(glm::vec3(0.6f, -1.0f, 0.3f));

// A camera 12 m up and 8 m behind its target, looking down at it like the game's.
glm::mat4 ViewProjection(const glm::vec3& target) {
    const glm::vec3 eye = target + glm::vec3(0, 12, -8);
    return glm::perspective(glm::radians(50.0f), 9.0f / 16.0f, 0.3f, 200.0f) *
           glm::lookAt(eye, target, glm::vec3(0, 1, 0));
}

ShadowFrustum FitAt(const glm::vec3& target) {
    return ShadowFrustum::Fit(ViewProjection(target), target + glm::vec3(0, 12, -8), kLight, kMapSize, 40.0f);
}

glm::vec3 InMap(const ShadowFrustum& s, const glm::vec3& world) {
    const glm::vec4 p = s.worldToShadow * glm::vec4(world, 1.0f);
    return glm::vec3(p) / p.w;
}

TEST(ShadowFrustum, CoversTheGroundTheCameraSeesWithinItsDepth) {
    const glm::vec3 target{5, 0, 7};
    const ShadowFrustum s = FitAt(target);
    const glm::mat4 inverse = glm::inverse(ViewProjection(target));
    // Ground points seen at the corners and the middle of the screen.
    for (float x : {-1.0f, 0.0f, 1.0f})
        for (float y : {-1.0f, 0.0f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            glm::vec4 a = inverse * glm::vec4(x, y, -1, 1), b = inverse * glm::vec4(x, y, 1, 1);
            const glm::vec3 from = glm::vec3(a) / a.w, dir = glm::normalize(glm::vec3(b) / b.w - from);
            ASSERT_LT(dir.y, 0.0f);
            const glm::vec3 ground = from + dir * (-from.y / dir.y);
            if (glm::distance(ground, target + glm::vec3(0, 12, -8)) > 40.0f)
                continue;
            const glm::vec3 m = InMap(s, ground);
            EXPECT_GT(m.x, 0.0f);
            EXPECT_LT(m.x, 1.0f);
            EXPECT_GT(m.y, 0.0f);
            EXPECT_LT(m.y, 1.0f);
            EXPECT_GT(m.z, 0.0f);
            EXPECT_LT(m.z, 1.0f);
            // A caster 10 m up towards the light is nearer the light than the ground it shades.
            EXPECT_LT(InMap(s, ground - kLight * 10.0f).z, m.z);
        }
    // Ground far behind the view is outside; the map is sharp: a few centimetres a texel.
    const glm::vec3 away = InMap(s, target + glm::vec3(0, 0, -60));
    EXPECT_TRUE(away.x < 0 || away.x > 1 || away.y < 0 || away.y > 1);
    EXPECT_LT(s.texelSize, 0.05f);
}

// While the camera pans, the frustum keeps its size, and a fixed point's place in the map
// changes by whole texels: its shadow edges land on the same texel boundaries frame after frame.
TEST(ShadowFrustum, MovesInWholeTexelsAndKeepsItsSizeWhileTheCameraPans) {
    const ShadowFrustum first = FitAt({0, 0, 0});
    const glm::vec3 point{1.234f, 0.4f, 2.345f};
    const glm::vec3 start = InMap(first, point) * static_cast<float>(kMapSize);
    for (int step = 1; step <= 20; ++step) {
        SCOPED_TRACE(step);
        const ShadowFrustum s =
            FitAt({0.037f * static_cast<float>(step), 0, 0.051f * static_cast<float>(step)});
        EXPECT_FLOAT_EQ(s.texelSize, first.texelSize);
        const glm::vec3 now = InMap(s, point) * static_cast<float>(kMapSize);
        const glm::vec2 moved = glm::vec2(now - start);
        EXPECT_NEAR(moved.x, std::round(moved.x), 2e-2f);
        EXPECT_NEAR(moved.y, std::round(moved.y), 2e-2f);
    }
}


// The map follows the view's size: about a texel per two pixels, a power of two, within the
// setting's limit and the device's range.
TEST(ShadowFrustum, MapSizeFollowsTheView) {
    struct Case {
        int limit, viewPixels, expected;
    } cases[] = {
        {1024, 720, 512},    // a small browser window
        {1024, 960, 512},    // 540 x 960
        {1024, 1024, 512},   // two pixels per texel of 512
        {1024, 1080, 1024},  // just over that
        {1024, 1920, 1024},  // a phone's 1080 x 1920
        {1024, 2400, 1024},  // finer than the limit allows
        {4096, 2400, 2048},
        {1024, 100, 256},    // never coarser than 256
        {128, 720, 128},     // a limit below 256 holds
        {10, 720, 64},       // the limit itself is kept in range
        {9000, 20000, 4096},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShadowFrustum::MapSizeFor(c.limit, c.viewPixels), c.expected)
            << "limit " << c.limit << ", view " << c.viewPixels;
}

}  // namespace
