#include "common/math/math_utilities.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <string>

#include <glm/common.hpp>

namespace Common::Math {

bool MathUtilities::Within(glm::ivec2 v, glm::ivec2 min, glm::ivec2 max) {
    return min.x <= v.x && v.x <= max.x && min.y <= v.y && v.y <= max.y;
}

bool MathUtilities::Within(glm::vec2 v, glm::vec2 min, glm::vec2 max) {
    return min.x <= v.x && v.x <= max.x && min.y <= v.y && v.y <= max.y;
}

bool MathUtilities::Within(int value, int min, int max) {
    return min <= value && value <= max;
}

glm::vec2 MathUtilities::ToVector2(glm::vec3 v) {
    return {v.x, v.y};
}

glm::vec2 MathUtilities::RadianToVector2(float radian) {
    return {std::cos(radian), std::sin(radian)};
}

glm::vec2 MathUtilities::DegreeToVector2(float degree) {
    return RadianToVector2(degree * 0.017453292f);
}

glm::vec2 MathUtilities::Clamp(glm::vec2 value, glm::vec2 min, glm::vec2 max) {
    return {std::clamp(value.x, min.x, max.x), std::clamp(value.y, min.y, max.y)};
}

glm::vec3 MathUtilities::Clamp(glm::vec3 value, glm::vec3 min, glm::vec3 max) {
    return {std::clamp(value.x, min.x, max.x), std::clamp(value.y, min.y, max.y),
            std::clamp(value.z, min.z, max.z)};
}

std::int64_t MathUtilities::BinomialCoefficient(std::int64_t N, std::int64_t K) {
    if (N < K)
        return 0;
    if (K <= 0)
        return 1;
    // C(N, K) = C(N, N - K): the shorter product never passes through the larger middle values,
    // so a result that fits is never refused because of its intermediates.
    const std::int64_t k = std::min(K, N - K);
    std::int64_t result = 1;
    for (std::int64_t i = 1; i <= k; ++i) {
        // C(N, i) = C(N, i - 1) × (N - i + 1) ÷ i. With the common factor of C(N, i - 1) and i
        // divided out first, the rest of i divides N - i + 1 and the product is C(N, i) itself,
        // which grows with i up to k: it overflows only when the result does not fit.
        const std::int64_t g = std::gcd(result, i);
        const std::int64_t left = result / g;
        const std::int64_t right = (N - i + 1) / (i / g);
        if (left > std::numeric_limits<std::int64_t>::max() / right)
            throw std::overflow_error("BinomialCoefficient(" + std::to_string(N) + ", " + std::to_string(K) +
                                      ") does not fit in 64 bits");
        result = left * right;
    }
    return result;
}

float MathUtilities::LeanTowards(float value, float targetValue, float acceleration, float deltaTime) {
    const float t = std::clamp(deltaTime * acceleration, 0.0f, 1.0f);
    return value + (targetValue - value) * t;
}

float MathUtilities::CorrectForClosestAngle(glm::vec3 currentRotation, float targetYRotation) {
    if (std::abs(currentRotation.y - targetYRotation) > 180.0f)
        return currentRotation.y > targetYRotation ? targetYRotation + 360.0f : targetYRotation - 360.0f;
    return targetYRotation;
}

}  // namespace Common::Math
