/*
 * Edits, wraps and damps vectors component by component, and adds line geometry and a trapezoidal
 * integral. Both line methods share one projection helper: adding its result to the first line
 * point gives the foot, and subtracting it from the point's offset gives the perpendicular.
 */
#include "common/math/vector3_extensions.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/geometric.hpp>

#include "common/math/smooth_damp.h"

namespace Common::Math {
namespace {

// Shifts by 180 so that fmod can wrap, then shifts back: 190 becomes 370, then 10, then -170,
// while 180 becomes -180.
float WrapToHalfTurn(float c) {
    float w = std::fmod(c + 180.0f, 360.0f);
    if (w < 0.0f)
        w += 360.0f;
    // Adding 360 to a tiny negative remainder can round to exactly 360, which would return 180,
    // outside the half-open range.
    if (w >= 360.0f)
        w = 0.0f;
    return w - 180.0f;
}

// v's component along the unit direction of the line.
glm::vec3 Projection(glm::vec3 v, glm::vec3 linePoint1, glm::vec3 linePont2) {
    const glm::vec3 along = linePont2 - linePoint1;
    const float length = glm::length(along);
    // Coinciding points give no direction to divide out; the zero result makes linePoint1 the
    // foot.
    if (length <= 0.0f)
        return glm::vec3(0.0f);
    const glm::vec3 d = along / length;
    return glm::dot(v, d) * d;
}

}  // namespace

glm::vec3 Vector3Extensions::With(glm::vec3 v, std::optional<float> x, std::optional<float> y,
                                  std::optional<float> z) {
    return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
}

float Vector3Extensions::Angle(glm::vec2 v) {
    // Passing x first measures the angle from +y: (-1, 0) gives -90, then 270.
    const float a = std::atan2(v.x, v.y) * 57.29578f;
    return a < 0.0f ? a + 360.0f : a;
}

glm::vec2 Vector3Extensions::ToFirstQuarter(glm::vec2 v) {
    return {std::abs(v.x), std::abs(v.y)};
}

glm::vec3 Vector3Extensions::ClampRotation(glm::vec3 v) {
    return {WrapToHalfTurn(v.x), WrapToHalfTurn(v.y), WrapToHalfTurn(v.z)};
}

glm::vec3 Vector3Extensions::SmoothDampEuler(glm::vec3 current, glm::vec3 target, glm::vec3& velocity,
                                             float smoothTime, float deltaTime) {
    return {SmoothDampAngle(current.x, target.x, velocity.x, smoothTime, deltaTime),
            SmoothDampAngle(current.y, target.y, velocity.y, smoothTime, deltaTime),
            SmoothDampAngle(current.z, target.z, velocity.z, smoothTime, deltaTime)};
}

glm::vec3 Vector3Extensions::NormalVectorToLine(glm::vec3 point, glm::vec3 linePoint1, glm::vec3 linePont2) {
    const glm::vec3 v = point - linePoint1;
    return v - Projection(v, linePoint1, linePont2);
}

glm::vec3 Vector3Extensions::NormalProjectionPointToLine(glm::vec3 point, glm::vec3 linePoint1,
                                                         glm::vec3 linePont2) {
    return linePoint1 + Projection(point - linePoint1, linePoint1, linePont2);
}

float Vector3Extensions::Integrate(const std::function<float(float)>& f, float x_low, float x_high,
                                   int N_steps) {
    if (N_steps < 1)
        throw std::invalid_argument("Vector3Extensions::Integrate: N_steps must be at least 1, got " +
                                    std::to_string(N_steps));
    const float h = (x_high - x_low) / static_cast<float>(N_steps);
    // The two ends count half and inner samples count fully: f(t) = t over [0, 2] in 2 steps gives
    // 1 + 1 = 2, times h = 1.
    float s = (f(x_low) + f(x_high)) / 2.0f;
    for (int i = 1; i < N_steps; ++i)
        s += f(x_low + static_cast<float>(i) * h);
    return h * s;
}

}  // namespace Common::Math
