/*
 * Connects a rigid body component to the scene's physics world: enabling registers it, disabling
 * or destroying removes it. Setters store the value and, while registered, have the world's
 * implementation apply it to the Bullet body. Velocities and forces have two homes: the Bullet
 * body once the record has one, and this component's own fields until then.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/physics/bullet_conversions.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/world_impl.h"

namespace Engine::Physics {

using Convert::ToBullet;
using Convert::ToGlm;

Rigidbody::~Rigidbody() {
    if (world_)
        world_->impl_->Remove(*this);
}

// The guard keeps a repeated enable from registering the body twice.
void Rigidbody::OnEnable() {
    if (world_)
        return;
    world_ = &scene().GetOrAddSystem<PhysicsWorld>();
    world_->impl_->Add(*this);
}

void Rigidbody::OnDisable() {
    if (!world_)
        return;
    // Cleared before the removal, so this component already counts as unregistered while it runs,
    // and a later OnDestroy or destructor does not remove it again.
    PhysicsWorld* w = world_;
    world_ = nullptr;
    w->impl_->Remove(*this);
}

void Rigidbody::OnDestroy() {
    OnDisable();
}

void Rigidbody::SetMass(float mass) {
    // Zero and negative masses become 1e-6, which keeps the division by mass in AddForce finite.
    mass_ = std::max(mass, 1e-6f);
    if (world_)
        world_->impl_->ApplyBodySettings(*this, false);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_)
        return;
    isKinematic_ = kinematic;
    if (record_ && world_)
        world_->impl_->KinematicChanged(*record_, kinematic);
    // Without a Bullet body there is nothing to re-add. The kept velocities are dropped whichever
    // way the switch goes.
    if (!record_ || !record_->body) {
        velocity_ = angularVelocity_ = glm::vec3(0.0f);
        return;
    }
    // The body is re-added so that the broadphase re-filters its pairs.
    world_->impl_->ApplyBodySettings(*this, true);
    record_->seenVersion = ~0ull;  // a kinematic body starts where its transform is
}

void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    if (world_)
        world_->impl_->ApplyBodySettings(*this, false);
}

glm::vec3 Rigidbody::Velocity() const {
    return record_ && record_->body ? ToGlm(record_->body->getLinearVelocity()) : velocity_;
}

// Bullet applies the axis locks to impulses only, so velocities set from code are masked here.
void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    // Once the body exists, a kinematic one ignores the new velocity, and the kept field is no
    // longer read or written.
    if (record_ && record_->body) {
        if (!isKinematic_)
            record_->body->setLinearVelocity(ToBullet(velocity) * record_->body->getLinearFactor());
    } else {
        velocity_ = velocity;
    }
}

glm::vec3 Rigidbody::AngularVelocity() const {
    return record_ && record_->body ? ToGlm(record_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    if (record_ && record_->body) {
        if (!isKinematic_)
            record_->body->setAngularVelocity(ToBullet(angularVelocity) * record_->body->getAngularFactor());
    } else {
        angularVelocity_ = angularVelocity;
    }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (isKinematic_)
        return;
    // With mass 2 and a vector of length 10, Acceleration adds 20 to the pending force, while
    // Impulse adds 5 to the kept velocity.
    if (!record_ || !record_->body) {
        // Not built yet: immediate modes change the kept velocity, forces wait for the body.
        switch (mode) {
            case ForceMode::Force:
                pendingForce_ += force;
                break;
            case ForceMode::Acceleration:
                pendingForce_ += force * mass_;
                break;
            case ForceMode::Impulse:
                velocity_ += force / mass_;
                break;
            case ForceMode::VelocityChange:
                velocity_ += force;
                break;
        }
        return;
    }
    btRigidBody& b = *record_->body;
    // Bullet gathers forces until the step but applies impulses to the velocity at once. It masks
    // both by the linear factor itself.
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(ToBullet(force));
            break;
        case ForceMode::Acceleration:
            b.applyCentralForce(ToBullet(force * mass_));
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(ToBullet(force));
            break;
        case ForceMode::VelocityChange:
            // Only the added part is masked, so the velocity the body already has is kept whole.
            b.setLinearVelocity(b.getLinearVelocity() + ToBullet(force) * b.getLinearFactor());
            break;
    }
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    if (world_)
        world_->impl_->ApplyBodySettings(*this, false);
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    // The rotation bits are cleared first and set again only when freezing, so the other locks
    // survive either way.
    auto bits = static_cast<std::uint32_t>(constraints_) &
                ~static_cast<std::uint32_t>(RigidbodyConstraints::FreezeRotation);
    if (freeze)
        bits |= static_cast<std::uint32_t>(RigidbodyConstraints::FreezeRotation);
    SetConstraints(static_cast<RigidbodyConstraints>(bits));
}

void Rigidbody::SetDrag(float drag) {
    // Bullet's damping runs from 0 to 1, so a drag of 3 is stored as 1 and -0.5 as 0.
    drag_ = std::clamp(drag, 0.0f, 1.0f);
    if (world_)
        world_->impl_->ApplyBodySettings(*this, false);
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    angularDrag_ = std::clamp(angularDrag, 0.0f, 1.0f);
    if (world_)
        world_->impl_->ApplyBodySettings(*this, false);
}

glm::vec3 Rigidbody::Position() const {
    return transform().Position();
}

}  // namespace Engine::Physics
