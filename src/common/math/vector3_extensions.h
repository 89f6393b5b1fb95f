#pragma once

#include <functional>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Common::Math {

/// An animation curve: anything evaluated at a time.
template <class C>
concept EvaluatedCurve = requires(const C& curve, float t) {
    { curve.Evaluate(t) } -> std::convertible_to<float>;
};

/// Component edits, 2D angles, perpendiculars to a line, angle wrapping and integration.
class Vector3Extensions {
  public:
    Vector3Extensions() = delete;

    /// The vector with every given component replaced.
    static glm::vec3 With(glm::vec3 vector, std::optional<float> x = std::nullopt,
                          std::optional<float> y = std::nullopt, std::optional<float> z = std::nullopt);
    static glm::vec3 WithY(glm::vec3 vector, float value) { return {vector.x, value, vector.z}; }
    static glm::vec3 ResetY(glm::vec3 vector) { return {vector.x, 0.0f, vector.z}; }
    /// Component-wise product.
    static glm::vec3 MultiplyVectors(glm::vec3 v, glm::vec3 w) { return v * w; }

    /// Degrees in [0, 360) from +y toward +x: (0, 1) is 0, (1, 0) is 90, (-1, 0) is 270.
    static float Angle(glm::vec2 vector);
    /// (|x|, |y|).
    static glm::vec2 ToFirstQuarter(glm::vec2 vector);
    /// Every angle (degrees) wrapped into [-180, 180).
    static glm::vec3 ClampRotation(glm::vec3 vector);
    /// Angular smooth damping per component toward `target` (degrees) over `smoothTime`
    /// seconds, advanced by `deltaTime` seconds; `velocity` (degrees per second) is updated.
    static glm::vec3 SmoothDampEuler(glm::vec3 current, glm::vec3 target, glm::vec3& velocity,
                                     float smoothTime, float deltaTime);

    /// The perpendicular from the line through the two points to `point` (from `linePoint1`
    /// to `point` when the two line points coincide).
    static glm::vec3 NormalVectorToLine(glm::vec3 point, glm::vec3 linePoint1, glm::vec3 linePont2);
    /// The foot of the perpendicular from `point` on the line through the two points.
    static glm::vec3 NormalProjectionPointToLine(glm::vec3 point, glm::vec3 linePoint1, glm::vec3 linePont2);

    /// Trapezoidal integral of `f` over [x_low, x_high] in `N_steps` steps (at least 1; fewer
    /// throw std::invalid_argument).
    static float Integrate(const std::function<float(float)>& f, float x_low, float x_high, int N_steps);
    /// Integral of curve(t) × t (`multiplyByValue`) or of curve(t) over [startTime, endTime].
    template <EvaluatedCurve C>
    static float Integrate(const C& curve, float startTime, float endTime, int steps, bool multiplyByValue) {
        if (multiplyByValue)
            return Integrate([&](float t) { return static_cast<float>(curve.Evaluate(t)) * t; }, startTime,
                             endTime, steps);
        return Integrate([&](float t) { return static_cast<float>(curve.Evaluate(t)); }, startTime, endTime,
                         steps);
    }
};

}  // namespace Common::Math
