#include "engine/core/rotation.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

namespace Engine {

glm::quat Euler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

float WrapAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f)
        a += 360.0f;
    if (a >= 360.0f)
        a -= 360.0f;
    // Values a hair below 360 read back as 0 so that round trips stay in range.
    if (a > 360.0f - 1e-4f)
        a = 0.0f;
    return a;
}

glm::vec3 EulerAngles(const glm::quat& rotation) {
    // M = Ry * Rx * Rz; glm matrices are column-major, m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const float m12 = m[2][1];  // row 1, column 2
    const float sx = std::clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);  // m02, m22
        z = std::atan2(m[0][1], m[1][1]);  // m10, m11
    } else {
        // Looking straight up or down: roll folds into yaw.
        z = 0.0f;
        y = std::atan2(-m[0][2], m[0][0]);  // -m20, m00
    }
    return {WrapAngle(glm::degrees(x)), WrapAngle(glm::degrees(y)), WrapAngle(glm::degrees(z))};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f)
        return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = forward / len;
    glm::vec3 u = glm::length(up) < 1e-6f ? glm::vec3(0, 1, 0) : glm::normalize(up);
    glm::vec3 r = glm::cross(u, f);
    if (glm::length(r) < 1e-6f) {
        // Forward parallel to up: any right-angle axis will do.
        u = std::abs(f.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
        r = glm::cross(u, f);
    }
    r = glm::normalize(r);
    const glm::vec3 realUp = glm::cross(f, r);
    glm::mat3 m(r, realUp, f);  // columns
    return glm::normalize(glm::quat_cast(m));
}

glm::vec3 HeadingDirection(float headingDegrees) {
    const float h = glm::radians(headingDegrees);
    return {std::sin(h), 0.0f, std::cos(h)};
}

float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // atan2 of the relative rotation's parts keeps precision for tiny angles, where acos does not.
    const glm::quat r = glm::inverse(glm::normalize(a)) * glm::normalize(b);
    const float s = glm::length(glm::vec3(r.x, r.y, r.z));
    return glm::degrees(2.0f * std::atan2(s, std::abs(r.w)));
}

float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-12f || lb < 1e-12f)
        return 0.0f;
    const float c = std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

}  // namespace Engine
