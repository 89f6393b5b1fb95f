/*
 * Registers a collider with its scene's PhysicsWorld on enable and removes it on disable, destroy
 * or destruction; a non-null world_ marks it as registered, so shape changes outside that time
 * notify nobody.
 */
#include "engine/physics/collider.h"

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world_impl.h"

namespace Engine::Physics {

Collider::~Collider() {
    if (world_)
        world_->impl_->Remove(*this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_)
        return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
    center_ = center;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    return record_ && record_->body ? record_->body->component : nullptr;
}

void Collider::ShapeChanged() {
    if (world_)
        world_->impl_->MarkDirty(*this);
}

void Collider::OnEnable() {
    if (world_)
        return;
    world_ = &scene().GetOrAddSystem<PhysicsWorld>();
    world_->impl_->Add(*this);
}

void Collider::OnDisable() {
    if (!world_)
        return;
    PhysicsWorld* w = world_;
    // Cleared before Remove, which can run exit callbacks: one that disables or reshapes this
    // collider again then finds it unregistered and returns.
    world_ = nullptr;
    w->impl_->Remove(*this);
}

void Collider::OnDestroy() {
    OnDisable();
}

}  // namespace Engine::Physics
