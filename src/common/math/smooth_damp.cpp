/*
 * Eases a value toward a target with a damped spring step, and handles angles by first replacing
 * the target with its nearest equivalent.
 */
#include "common/math/smooth_damp.h"

#include <algorithm>
#include <cmath>

namespace Common::Math {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    if (deltaTime <= 0.0f)
        return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x): x = 1 gives 1 / 2.715, about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Reaching past the target stops on it.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

float DeltaAngle(float a, float b) {
    // From 350 to 10, fmod gives -340, which becomes 20; from 10 to 350, 340 becomes -20.
    float d = std::fmod(b - a, 360.0f);
    if (d < 0.0f)
        d += 360.0f;
    if (d > 180.0f)
        d -= 360.0f;
    return d;
}

// The result is not wrapped: 350 toward 10 aims at 370.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime);
}

}  // namespace Common::Math
