#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace Engine {

// Rotation conventions of the engine: left-handed, y-up world; +z is forward, +x right.
// Euler angles are degrees applied as roll (z), then pitch (x), then yaw (y), all about the
// world axes, so yaw h turns +z towards +x: heading h points along (sin h, 0, cos h).

/// The rotation for Euler angles in degrees.
glm::quat Euler(const glm::vec3& degrees);
inline glm::quat Euler(float x, float y, float z) {
    return Euler(glm::vec3(x, y, z));
}

/// The Euler angles in degrees of a rotation, each in [0, 360).
glm::vec3 EulerAngles(const glm::quat& rotation);

/// The rotation whose forward (+z) is `forward` and whose up is as close to `up` as it can be.
/// A zero forward gives the identity; a forward parallel to `up` picks another up.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));

/// The unit direction of a heading in degrees about the vertical axis.
glm::vec3 HeadingDirection(float headingDegrees);

/// An angle in degrees wrapped into [0, 360).
float WrapAngle(float degrees);

/// The smallest angle in degrees between two rotations.
float AngleBetween(const glm::quat& a, const glm::quat& b);

/// The angle in degrees between two directions (0..180); 0 when either is zero.
float AngleBetween(const glm::vec3& a, const glm::vec3& b);

}  // namespace Engine
