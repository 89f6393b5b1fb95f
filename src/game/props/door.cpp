/*
 * Switches a door between blocking and open, keeping the visible part, the collider and the path
 * finder's cells in step. Both directions rescan just the collider's world box, and do so after
 * the collider has changed, because the scan reads its new state.
 */
#include "game/props/door.h"

#include <stdexcept>

#include <glm/common.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/nav/path_finder.h"

namespace Game::World {

using Engine::Physics::ColliderShape;

void Door::ColliderBounds(glm::vec3& min, glm::vec3& max) const {
    const Engine::Physics::Collider* collider = doorCollider.Get();
    if (!collider)
        throw std::logic_error("Door on '" + gameObject().Name() + "' has no collider");
    const ColliderShape shape = collider->Shape();
    // Half extents in the collider's local space. A capsule of radius 0.5 and height 2 along axis
    // 1 gives (0.5, 1, 0.5).
    glm::vec3 half = shape.size * 0.5f;
    if (shape.kind == ColliderShape::Kind::Sphere) {
        half = glm::vec3(shape.radius);
    } else if (shape.kind == ColliderShape::Kind::Capsule) {
        half = glm::vec3(shape.radius);
        half[shape.direction] = shape.height * 0.5f;
    }
    const Engine::Transform& t = collider->transform();
    // Inverted limits, so the first corner replaces both.
    min = glm::vec3(1e30f);
    max = glm::vec3(-1e30f);
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 choose the signs of x, y and z: corner 5 is (1, -1, 1). A rotated door
        // can have its extremes at any corner.
        const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                             (corner & 4) ? 1.0f : -1.0f);
        const glm::vec3 p = t.TransformPoint(collider->Center() + sign * half);
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
}

void Door::RescanCells(const glm::vec3& min, const glm::vec3& max) {
    if (auto* paths = scene().GetSystem<Engine::Nav::PathFinder>(); paths && !paths->Graph().IsEmpty())
        paths->ScanArea(min, max);
}

void Door::Open() {
    if (isOpen)
        return;
    // Measured while the door is still shown and enabled; a missing collider throws here, before
    // anything has changed.
    glm::vec3 min, max;
    ColliderBounds(min, max);
    if (doorObject)
        doorObject->gameObject().SetActive(false);
    doorCollider->SetEnabled(false);
    isOpen = true;
    RescanCells(min, max);
}

void Door::Close() {
    if (!isOpen)
        return;
    if (doorObject)
        doorObject->gameObject().SetActive(true);
    if (!doorCollider)
        throw std::logic_error("Door on '" + gameObject().Name() + "' has no collider");
    doorCollider->SetEnabled(true);
    isOpen = false;
    glm::vec3 min, max;
    ColliderBounds(min, max);
    RescanCells(min, max);
}

}  // namespace Game::World
