/*
 * Checks the vector helpers against results worked out by hand: component edits, angles, wrapping,
 * point-to-line geometry, numeric integration and damped Euler motion. The tests share no state,
 * and exact comparison is kept for arithmetic that floats represent exactly, with a tolerance
 * elsewhere. The damping test is the one that runs over time, feeding each result and the velocity
 * back into the next call.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "common/math/smooth_damp.h"
#include "common/math/vector3_extensions.h"

namespace {

using Common::Math::Vector3Extensions;

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Vector3Extensions, ComponentEdits) {
    const glm::vec3 v(1, 2, 3);
    // An empty optional keeps the component of v, so here x and z stay 1 and 3 while y becomes 9.
    EXPECT_EQ(Vector3Extensions::With(v, std::nullopt, 9.0f), glm::vec3(1, 9, 3));
    EXPECT_EQ(Vector3Extensions::With(v, 7.0f, std::nullopt, 8.0f), glm::vec3(7, 2, 8));
    EXPECT_EQ(Vector3Extensions::WithY(v, 0.5f), glm::vec3(1, 0.5f, 3));
    EXPECT_EQ(Vector3Extensions::ResetY(v), glm::vec3(1, 0, 3));
    EXPECT_EQ(Vector3Extensions::MultiplyVectors(v, {2, 3, 4}), glm::vec3(2, 6, 12));
    EXPECT_EQ(Vector3Extensions::ToFirstQuarter({-2, -3}), glm::vec2(2, 3));
}

TEST(Vector3Extensions, AngleRunsClockwiseFromUpInto0To360) {
    struct Case {
        glm::vec2 v;
        float degrees;
    };
    // The diagonal (-1, 1) pins the direction of rotation: clockwise from up gives 315, while
    // counter-clockwise would give 45. The negative zero in the last case has an atan2 angle of
    // -180, which must still come out as 180.
    for (const Case c : {Case{{0, 1}, 0}, Case{{1, 0}, 90}, Case{{0, -1}, 180}, Case{{-1, 0}, 270},
                         Case{{-1, 1}, 315}, Case{{-0.0f, -1}, 180}}) {
        const float a = Vector3Extensions::Angle(c.v);
        EXPECT_NEAR(a, c.degrees, 1e-3f) << c.v.x << "," << c.v.y;
        EXPECT_GE(a, 0.0f);
        // The upper bound is exclusive: a full turn has to be reported as 0.
        EXPECT_LT(a, 360.0f);
    }
}

TEST(Vector3Extensions, ClampRotationWrapsIntoMinus180To180) {
    // Worked for 190: 190 + 180 = 370, modulo 360 is 10, minus 180 is -170. For -190 the remainder
    // must be made positive first: -10 becomes 350, giving 170.
    ExpectNear(Vector3Extensions::ClampRotation({190, -190, 540}), {-170, 170, -180});
    // The range is half open, so 180 itself maps to -180.
    ExpectNear(Vector3Extensions::ClampRotation({180, -180, 0}), {-180, -180, 0});
    // The large value expects -80: 1000180 modulo 360 is 100, minus 180.
    ExpectNear(Vector3Extensions::ClampRotation({-720, 359, 1e6f}),
               {0, -1, std::fmod(1e6f + 180, 360) - 180});
}

TEST(Vector3Extensions, PerpendicularAndFootOnALine) {
    const glm::vec3 p(2, 3, 0), a(0, 0, 0), b(4, 0, 0);
    ExpectNear(Vector3Extensions::NormalVectorToLine(p, a, b), {0, 3, 0});
    ExpectNear(Vector3Extensions::NormalProjectionPointToLine(p, a, b), {2, 0, 0});
    // The line's length must not scale the result.
    ExpectNear(Vector3Extensions::NormalProjectionPointToLine(p, {1, 0, 0}, {100, 0, 0}), {2, 0, 0});
    // Both ends equal leave no direction to project on, so the result is the vector from that
    // point to p, which equals p because a is the origin.
    ExpectNear(Vector3Extensions::NormalVectorToLine(p, a, a), p);
}

struct Linear {
    float Evaluate(float t) const { return 2.0f * t; }
};

TEST(Vector3Extensions, IntegrateIsTheTrapezoidalRule) {
    // With h = 0.5 the sum is half the ends (0 + 2) / 2 plus 0.5 + 1 + 1.5, so 0.5 * 4 = 2.
    EXPECT_FLOAT_EQ(Vector3Extensions::Integrate([](float x) { return x; }, 0, 2, 4), 2.0f);
    // x² over [0, 1] in 2 steps: h = 0.5, s = 0.5 + 0.25 → 0.375 (the rule, not the exact 1/3).
    EXPECT_FLOAT_EQ(Vector3Extensions::Integrate([](float x) { return x * x; }, 0, 1, 2), 0.375f);
    EXPECT_FLOAT_EQ(Vector3Extensions::Integrate([](float) { return 3.0f; }, 1, 1, 1), 0.0f);
    // Zero steps would give no step width, so the call has to throw instead of returning a number.
    EXPECT_THROW(Vector3Extensions::Integrate([](float x) { return x; }, 0, 1, 0), std::invalid_argument);
    EXPECT_NEAR(Vector3Extensions::Integrate(Linear{}, 0, 1, 100, false), 1.0f, 1e-4f);
    // With the flag set the result matches the integral of t * 2t over [0, 1], which is 2/3;
    // without it the plain integral of 2t is 1.
    EXPECT_NEAR(Vector3Extensions::Integrate(Linear{}, 0, 1, 1000, true), 2.0f / 3.0f, 1e-4f);
}

TEST(Vector3Extensions, SmoothDampEulerTakesTheShortWayAndSettles) {
    glm::vec3 current(350, 10, 0), velocity(0);
    const glm::vec3 target(10, 350, 0);
    float firstX = 0;
    // 200 steps of 0.02 s make 4 s, over thirteen times the smoothing time of 0.3 s, which is long
    // enough to settle.
    for (int i = 0; i < 200; ++i) {
        current = Vector3Extensions::SmoothDampEuler(current, target, velocity, 0.3f, 0.02f);
        if (i == 0)
            firstX = current.x;
    }
    EXPECT_GT(firstX, 350.0f);  // toward 370, not down toward 10
    EXPECT_NEAR(current.x, 370.0f, 0.01f);
    // The short way from 10 to 350 is down by 20, and the result is left at -10 rather than
    // wrapped to 350.
    EXPECT_NEAR(current.y, -10.0f, 0.01f);
    EXPECT_NEAR(velocity.x, 0.0f, 0.01f);
    float v = 0;
    EXPECT_EQ(Common::Math::SmoothDamp(1.0f, 5.0f, v, 0.3f, 0.0f), 1.0f);  // no time passed
}

}  // namespace
