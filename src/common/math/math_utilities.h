#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "common/math/combination_range.h"

namespace Common::Math {

/// Range tests, angle and vector conversions, combinations and easing.
class MathUtilities {
  public:
    MathUtilities() = delete;

    /// min ≤ v ≤ max on both components, bounds included.
    static bool Within(glm::ivec2 vector, glm::ivec2 min, glm::ivec2 max);
    static bool Within(glm::vec2 vector, glm::vec2 min, glm::vec2 max);
    static bool Within(int value, int min, int max);

    /// (x, y) of a 3D vector.
    static glm::vec2 ToVector2(glm::vec3 vector);
    /// The unit vector at `radian` from +x towards +y.
    static glm::vec2 RadianToVector2(float radian);
    /// The unit vector at `degree` degrees from +x towards +y.
    static glm::vec2 DegreeToVector2(float degree);

    /// Each component clamped into its own [min, max].
    static glm::vec2 Clamp(glm::vec2 value, glm::vec2 min, glm::vec2 max);
    static glm::vec3 Clamp(glm::vec3 value, glm::vec3 min, glm::vec3 max);

    /// All k-element selections of `elements` that keep their order, produced lazily.
    template <class T>
    static CombinationRange<T> KPermulations(std::vector<T> elements, int k) {
        return CombinationRange<T>(std::move(elements), k);
    }

    /// The number of K-element subsets of N elements; 0 when N < K, 1 when K ≤ 0. Throws
    /// std::overflow_error when the result does not fit in 64 bits.
    static std::int64_t BinomialCoefficient(std::int64_t N, std::int64_t K);

    /// Moves `value` toward `targetValue` by the fraction `deltaTime` (seconds) × `acceleration`
    /// (per second), the fraction clamped to [0, 1].
    static float LeanTowards(float value, float targetValue, float acceleration, float deltaTime);

    /// `targetYRotation` (degrees) shifted by a full turn toward `currentRotation.y` when they are
    /// more than 180 degrees apart, so turning from the current angle takes the short way.
    static float CorrectForClosestAngle(glm::vec3 currentRotation, float targetYRotation);
};

}  // namespace Common::Math
