/*
 * Registers a joint with its scene's physics world on enable and removes it on disable or
 * destruction. A non-null world_ marks the joint as registered. Setters store their value first,
 * then mark the joint dirty if it is registered; otherwise the value just waits here.
 */
#include "engine/physics/joint.h"

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world_impl.h"

namespace Engine::Physics {

Joint::~Joint() {
    if (world_)
        world_->impl_->Remove(*this);
}

void Joint::OnEnable() {
    if (world_)
        return;
    world_ = &scene().GetOrAddSystem<PhysicsWorld>();
    world_->impl_->Add(*this);
}

void Joint::OnDisable() {
    if (!world_)
        return;
    PhysicsWorld* w = world_;
    // Cleared before the removal, so the destructor or a second OnDisable finds null and does not
    // remove the joint again.
    world_ = nullptr;
    w->impl_->Remove(*this);
}

void Joint::OnDestroy() {
    OnDisable();
}

void Joint::SetConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    SettingsChanged();
}

void Joint::SetAnchor(const glm::vec3& anchor) {
    anchor_ = anchor;
    SettingsChanged();
}

void Joint::SetAxis(const glm::vec3& axis) {
    axis_ = axis;
    SettingsChanged();
}

void Joint::SetEnableCollision(bool enable) {
    enableCollision_ = enable;
    SettingsChanged();
}

bool Joint::IsConnected() const {
    return world_ && world_->impl_->IsConnected(*this);
}

void Joint::SettingsChanged() {
    if (world_)
        world_->impl_->MarkDirty(*this);
}

}  // namespace Engine::Physics
