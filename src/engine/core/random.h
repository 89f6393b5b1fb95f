#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Engine {

/// The one seedable source of uniform random numbers. Every random draw in the game goes
/// through it, so a test or a replay that sets the seed is repeatable.
class Random {
  public:
    static void InitState(std::uint32_t seed);
    /// Uniform in [0, 1].
    static float Value();
    /// Uniform float in [min, max] (inclusive both ends).
    static float Range(float min, float max);
    /// Uniform integer in [min, max) (max excluded); returns min when max <= min.
    static int Range(int min, int max);
    static glm::vec2 InsideUnitCircle();
    static glm::vec3 OnUnitSphere();
};

}  // namespace Engine
