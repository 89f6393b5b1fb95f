/*
 * Draws from one shared generator under one shared mutex; the circle and sphere helpers are built
 * from Value and Range.
 */
#include "engine/core/random.h"

#include <cmath>
#include <mutex>
#include <random>

namespace Engine {
namespace {
std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
std::mt19937& Generator() {
    static std::mt19937 g(0x51F0Bu);
    return g;
}
}  // namespace

void Random::InitState(std::uint32_t seed) {
    std::lock_guard lock(Mutex());
    Generator().seed(seed);
}

float Random::Value() {
    std::lock_guard lock(Mutex());
    // The distribution excludes its upper bound, so the next float above 1 is passed to let 1
    // itself come up.
    return std::uniform_real_distribution<float>(0.0f, std::nextafter(1.0f, 2.0f))(Generator());
}

float Random::Range(float min, float max) {
    if (max < min)
        std::swap(min, max);
    // Value locks the mutex itself, so holding it here would deadlock.
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    std::lock_guard lock(Mutex());
    return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}

glm::vec2 Random::InsideUnitCircle() {
    const float a = Range(0.0f, 6.2831853f);
    // The square root spreads points evenly over the area: a draw of 0.25 gives radius 0.5, which
    // encloses a quarter of the disc.
    const float r = std::sqrt(Value());
    return {r * std::cos(a), r * std::sin(a)};
}

glm::vec3 Random::OnUnitSphere() {
    // Equal slices of z cover equal areas of a sphere, so points do not crowd at the poles.
    const float z = Range(-1.0f, 1.0f);
    const float a = Range(0.0f, 6.2831853f);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

}  // namespace Engine
