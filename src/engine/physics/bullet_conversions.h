#pragma once

// Every conversion between the engine's glm types and Bullet's, in one place. Private to
// engine/physics: nothing outside this folder sees a Bullet type.

#include <btBulletDynamicsCommon.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/transform.h"

namespace Engine::Physics::Convert {

inline btVector3 ToBullet(const glm::vec3& v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBullet(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}
inline btTransform ToBullet(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

/// A transform's world position and rotation (its scale goes into the shapes).
inline btTransform PoseOf(const Transform& t) {
    return ToBullet(t.Position(), t.Rotation());
}

}  // namespace Engine::Physics::Convert
