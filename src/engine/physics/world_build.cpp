// Building the Bullet side of registered components: shapes, collision objects, compound
// bodies with their settings, and joints.

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/bullet_conversions.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world_impl.h"

namespace Engine::Physics {
namespace {

using Convert::PoseOf;
using Convert::ToBullet;
using Convert::ToGlm;

// The transform's scale is baked into the dimensions, since Bullet poses carry none. Signs are
// dropped, so a mirrored object gets the same shape, and sizes are floored at 1e-3 so that a
// flattened object still yields a usable shape.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, const glm::vec3& scale) {
    glm::vec3 a = glm::abs(scale);
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            glm::vec3 half = glm::max(0.5f * glm::abs(s.size) * a, glm::vec3(1e-3f));
            auto box = std::make_unique<btBoxShape>(ToBullet(half));
            // The collision margin shrinks with thin boxes: half extents of 1 keep 0.04, while a
            // smallest half extent of 0.01 gives 0.005. Bullet counts the margin inside the box,
            // so the outer size stays the same.
            box->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
            return box;
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(
                std::max(1e-3f, std::abs(s.radius) * std::max({a.x, a.y, a.z})));
        // The radius follows the larger scale of the two axes across the capsule, and the height
        // follows the axis along it.
        case ColliderShape::Kind::Capsule: {
            int d = std::clamp(s.direction, 0, 2);
            float across = d == 0 ? std::max(a.y, a.z) : d == 1 ? std::max(a.x, a.z) : std::max(a.x, a.y);
            float r = std::max(1e-3f, std::abs(s.radius) * across);
            // Bullet wants the length between the cap centres, so both caps come off the full
            // height: height 2 with radius 0.5 leaves 1. A height below the diameter leaves 0,
            // which is a sphere.
            float cylinder = std::max(0.0f, std::abs(s.height) * a[d] - 2.0f * r);
            if (d == 0)
                return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (d == 2)
                return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
    }
    return nullptr;
}

}  // namespace

// ---- building ----

BodyRecord* WorldImpl::FindBodyFor(const Collider& c) const {
    // Runs for every collider that moved, each step: walks the components in place rather
    // than collecting them.
    for (const GameObject* o = &c.gameObject(); o; o = o->Parent())
        for (const auto& component : o->Components())
            if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && !rb->IsDestroyed() && rb->record_)
                return rb->record_;
    // No registered body on the object or above it: the collider stands alone as a static one.
    return nullptr;
}

// Finds the body of each collider again after bodies or colliders came or went. It must run before
// the colliders and bodies are built, because it only marks what changed and leaves the building
// to the later passes of `Flush`.
void WorldImpl::RefreshAttachments() {
    attachmentsDirty_ = false;
    for (auto& c : colliders_) {
        BodyRecord* body = FindBodyFor(*c->component);
        if (body == c->body)
            continue;
        if (c->body) {
            auto& ch = c->body->children;
            // The old body loses the child now and is marked, so its compound is rebuilt without
            // it.
            ch.erase(std::remove(ch.begin(), ch.end(), c.get()), ch.end());
            c->body->dirty = true;
        }
        RemoveColliderObject(*c);
        SetBody(*c, body);
        c->dirty = true;
        if (body)
            body->dirty = true;
    }
}

// Takes the collider's own object out of the world before freeing it, as the world holds a bare
// pointer. The new layout version makes `Caster` rebuild its cached casters. Does nothing for a
// compound child, which has no object.
void WorldImpl::RemoveColliderObject(ColliderRecord& r) {
    if (r.object) {
        ++layoutVersion_;
        world_->removeCollisionObject(r.object.get());
        r.object.reset();
    }
}

// The centre keeps the sign of the scale, unlike the shape's size: centre (1, 0, 0) under scale
// (-2, 1, 1) sits 2 units along the object's negative x axis.
btTransform WorldImpl::ColliderWorldPose(const ColliderRecord& r) const {
    const Transform& t = r.component->transform();
    btTransform offset(btQuaternion::getIdentity(), ToBullet(r.component->Center() * t.LossyScale()));
    return PoseOf(t) * offset;
}

// Rebuilds the shape from the component's present state. A solid collider on a body then waits as
// a child for `BuildBody`; a trigger or a collider without a body gets a collision object of its
// own.
void WorldImpl::BuildCollider(ColliderRecord& r) {
    r.dirty = false;
    // Counted here as well as in `RemoveColliderObject`, which skips compound children because
    // they have no object.
    ++layoutVersion_;
    const Transform& t = r.component->transform();
    // The object points at the old shape, so it has to go before `r.shape` is replaced.
    RemoveColliderObject(r);
    if (r.body) {
        // The body's compound refers to the old shape: take the body out until it is rebuilt.
        r.body->dirty = true;
        RemoveBodyFromWorld(*r.body);
    }
    r.scale = t.LossyScale();
    r.shape = MakeShape(r.component->Shape(), r.scale);
    r.layer = r.component->gameObject().Layer();
    r.trigger = r.component->IsTrigger();
    r.seenVersion = t.Version();
    if (r.body && !r.trigger) {
        // A rebuilt collider may already be listed; a second entry would put its shape into the
        // compound twice.
        if (std::find(r.body->children.begin(), r.body->children.end(), &r) == r.body->children.end())
            r.body->children.push_back(&r);
        return;  // becomes a child of the body's compound
    }
    // Reached with a body only by triggers. One that was solid before must leave the children, or
    // the next compound would still include it.
    if (r.body) {
        auto& c = r.body->children;
        c.erase(std::remove(c.begin(), c.end(), &r), c.end());
    }
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(r.shape.get());
    obj->setWorldTransform(ColliderWorldPose(r));
    // Without a body the object is static. A trigger on a body moves along with it, so it is
    // kinematic instead, and it reports contacts without pushing anything.
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (r.body)
        flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    if (r.trigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    obj->setActivationState(DISABLE_DEACTIVATION);
    // The index tells readers such as `ColliderOf` and `PairAllowed` which record type the pointer
    // is to be cast to. Both are set before the object is added, because adding it can already run
    // the pair filter.
    obj->setUserPointer(&r);
    obj->setUserIndex(kColliderObject);
    obj->setUserIndex2(r.trigger ? 1 : 0);
    r.object = std::move(obj);
    world_->addCollisionObject(r.object.get(), static_cast<int>(Layers::Mask(r.layer)), -1);
}

// Takes the body out of the simulation but keeps the Bullet object, so its velocities can still be
// read when it is rebuilt. Harmless when the body was not built yet or is already out.
void WorldImpl::RemoveBodyFromWorld(BodyRecord& r) {
    if (r.body && r.body->isInWorld())
        world_->removeRigidBody(r.body.get());
    r.inWorld = false;
}

// The group joins the body's layer with those of its solid colliders. The mask is left open, as
// `PairAllowed` decides the pairs.
void WorldImpl::AddBodyToWorld(BodyRecord& r) {
    int group = static_cast<int>(Layers::Mask(r.layer));
    for (auto* c : r.children)
        group |= static_cast<int>(Layers::Mask(c->layer));
    world_->addRigidBody(r.body.get(), group, -1);
    r.inWorld = true;
}

// Puts a body together from the shapes its colliders already have, so `BuildCollider` must have
// run for each dirty child. The Bullet body is made once and reused; only its compound is new on
// each build.
void WorldImpl::BuildBody(BodyRecord& r) {
    // Cleared first: `ApplyBodySettings` below adds the body to the world only when it is not
    // dirty.
    r.dirty = false;
    Rigidbody& rb = *r.component;
    const Transform& bt = rb.transform();
    btTransform pose = PoseOf(bt);
    btTransform inverse = pose.inverse();
    bool existed = r.body != nullptr;
    // The component's velocities count only for the first build. Later ones carry over what the
    // simulation has reached, so adding a collider in flight does not stop the body.
    btVector3 v = ToBullet(rb.velocity_), w = ToBullet(rb.angularVelocity_);
    if (existed) {
        v = r.body->getLinearVelocity();
        w = r.body->getAngularVelocity();
        DropJointsOf(&r);
        RemoveBodyFromWorld(r);
    }
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(r.children.size()));
    // Sorting by id makes the child order the registration order, however the colliders were
    // attached. `ColliderOf` turns a Bullet child index back into a collider through this same
    // list.
    std::sort(r.children.begin(), r.children.end(), [](auto* a, auto* b) { return a->id < b->id; });
    for (std::size_t i = 0; i < r.children.size(); ++i) {
        ColliderRecord& c = *r.children[i];
        c.childIndex = static_cast<int>(i);
        // With the body at (5, 0, 0) and the collider at (6, 0, 0), both unrotated, the child sits
        // at (1, 0, 0).
        c.localToBody = inverse * ColliderWorldPose(c);
        compound->addChildShape(c.localToBody, c.shape.get());
    }
    if (!existed) {
        // The mass of 1 is provisional; `ApplyBodySettings` sets the real mass and inertia.
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, compound.get());
        r.body = std::make_unique<btRigidBody>(info);
        r.body->setUserPointer(&r);
        r.body->setUserIndex(kBodyObject);
    }
    // The body must point at the new compound before the move below frees the old one.
    r.body->setCollisionShape(compound.get());
    r.shape = std::move(compound);
    r.body->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between these two poses, so they are
    // set equal to avoid a false burst of speed.
    r.body->setInterpolationWorldTransform(pose);
    r.seenVersion = bt.Version();
    r.layer = rb.gameObject().Layer();
    ApplyBodySettings(rb, false);
    // Comes after the settings because it needs the new factors: (3, -2, 0) with Y frozen becomes
    // (3, 0, 0).
    r.body->setLinearVelocity(rb.isKinematic_ ? btVector3(0, 0, 0) : v * r.body->getLinearFactor());
    r.body->setAngularVelocity(rb.isKinematic_ ? btVector3(0, 0, 0) : w * r.body->getAngularFactor());
    if (!rb.isKinematic_)
        r.body->applyCentralForce(ToBullet(rb.pendingForce_));
    // Cleared for kinematic bodies too, so a force added earlier does not surface at a later
    // switch to dynamic.
    rb.pendingForce_ = glm::vec3(0.0f);
}

// Copies the component's settings onto the Bullet body. Before the body exists it does nothing,
// since `BuildBody` calls it again once it does.
void WorldImpl::ApplyBodySettings(Rigidbody& rb, bool kinematicChanged) {
    BodyRecord* r = rb.record_;
    if (!r || !r->body)
        return;
    btRigidBody& body = *r->body;
    // A kinematic switch re-adds the body so that the broadphase filters its pairs anew.
    if (kinematicChanged)
        RemoveBodyFromWorld(*r);
    // Bullet marks a body of zero mass as static, so both bits are cleared before the present kind
    // is set.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb.isKinematic_) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        body.setCollisionFlags(flags);
        btVector3 inertia(0, 0, 0);
        // An empty compound has no extent to compute inertia from, so a solid sphere of radius 0.5
        // stands in: mass 2 gives 0.4 * 2 * 0.25 = 0.2 about each axis.
        if (r->shape && r->shape->getNumChildShapes() > 0)
            r->shape->calculateLocalInertia(rb.mass_, inertia);
        else
            inertia = btVector3(1, 1, 1) * (0.4f * rb.mass_ * 0.25f);
        body.setMassProps(rb.mass_, inertia);
    }
    body.updateInertiaTensor();
    if (kinematicChanged) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.setInterpolationWorldTransform(body.getWorldTransform());
    }
    auto c = rb.constraints_;
    using RC = RigidbodyConstraints;
    // A factor of 0 cancels motion along a frozen axis: freezing only Y gives (1, 0, 1).
    body.setLinearFactor(btVector3(HasFlag(c, RC::FreezePositionX) ? 0 : 1,
                                   HasFlag(c, RC::FreezePositionY) ? 0 : 1,
                                   HasFlag(c, RC::FreezePositionZ) ? 0 : 1));
    body.setAngularFactor(btVector3(HasFlag(c, RC::FreezeRotationX) ? 0 : 1,
                                    HasFlag(c, RC::FreezeRotationY) ? 0 : 1,
                                    HasFlag(c, RC::FreezeRotationZ) ? 0 : 1));
    body.setDamping(std::clamp(rb.drag_, 0.0f, 1.0f), std::clamp(rb.angularDrag_, 0.0f, 1.0f));
    body.setActivationState(DISABLE_DEACTIVATION);
    // Set before the body is added, because Bullet gives a dynamic body the world's gravity on
    // adding unless this flag is up.
    if (rb.useGravity_)
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (!body.isInWorld() && !r->dirty)  // a dirty body is added when its compound is rebuilt
        AddBodyToWorld(*r);
    body.setGravity(rb.useGravity_ ? world_->getGravity() : btVector3(0, 0, 0));
    // The joints keep their frames, and `DropJointsOf` raises `dirty_`, so the next `Flush` makes
    // their constraints anew in the same relative pose.
    if (kinematicChanged)
        DropJointsOf(r);
}

// Tried for each joint without a constraint on every `Flush` that has work. It returns quietly
// while a body is not ready, which leaves the joint for a later pass.
void WorldImpl::BuildJoint(JointRecord& r) {
    Joint& j = *r.component;
    Rigidbody* own = j.GetComponent<Rigidbody>();
    Rigidbody* other = j.ConnectedBody();
    // Warns once per setup; `MarkDirty` resets the flag, so a joint that was changed and is still
    // wrong warns again.
    if ((!own || own == other) && !r.warned) {
        r.warned = true;
        Log::WarningF("joint on '{}' {}; it holds nothing", j.gameObject().Name(),
                      own ? "is connected to its own body" : "has no Rigidbody on its object");
    }
    BodyRecord* a = own ? own->record_ : nullptr;
    BodyRecord* b = other ? other->record_ : nullptr;
    if (!a || !a->body || !a->body->isInWorld())
        return;
    // A connected body that is not in the world yet means waiting. No connected body at all means
    // the joint is tied to the world.
    if (other && (!b || !b->body || !b->body->isInWorld()))
        return;
    if (b == a)
        return;
    // Frames are taken once per pair of bodies. A constraint remade after a body rebuild thus
    // keeps its first rest pose instead of adopting whatever drift there is now.
    if (!r.framesKnown || r.a != a || r.b != b) {
        glm::vec3 axis = glm::length(j.Axis()) > 1e-6f ? glm::normalize(j.Axis()) : glm::vec3(1, 0, 0);
        btQuaternion turn = btQuaternion::getIdentity();
        glm::vec3 x(1, 0, 0);
        float d = glm::dot(x, axis);
        // `turn` carries the x axis onto the joint axis. For (0, 1, 0) the dot is 0 and the cross
        // is z, so it is 90 degrees about z. Near-opposite axes have no usable cross product and
        // take a half turn about y; near-equal ones need no turn.
        if (d < -0.9999f)
            turn = btQuaternion(btVector3(0, 1, 0), SIMD_PI);
        else if (d < 0.9999f)
            turn = btQuaternion(ToBullet(glm::normalize(glm::cross(x, axis))), std::acos(d));
        glm::vec3 scaledAnchor = j.Anchor() * j.transform().LossyScale();
        r.frameA = btTransform(turn, ToBullet(scaledAnchor));
        btTransform worldFrame = a->body->getWorldTransform() * r.frameA;
        // The same world frame seen from the other side. Unrotated, with A at (0, 5, 0), anchor
        // (0, 1, 0) and B at (0, 8, 0), it lies at (0, 6, 0) and `frameB` at (0, -2, 0). Without B
        // it stays in world space, as Bullet's fixed body sits at the origin.
        r.frameB = b ? b->body->getWorldTransform().inverse() * worldFrame : worldFrame;
        r.framesKnown = true;
        LinkJoint(r, a, b);
    }
    btRigidBody& fixed = btTypedConstraint::getFixedBody();
    btRigidBody& bodyB = b ? *b->body : fixed;
    if (auto* hinge = dynamic_cast<HingeJoint*>(&j)) {
        // Bullet hinges turn about the frame's z axis; ours about its x axis.
        btTransform toZ(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
        // A quarter turn about y carries z onto x, so the frame's z axis lands on the joint axis.
        // Both frames take it, so they still coincide.
        auto c = std::make_unique<btHingeConstraint>(*a->body, bodyB, r.frameA * toZ, r.frameB * toZ);
        if (hinge->UseLimits())
            c->setLimit(glm::radians(hinge->LowerLimit()), glm::radians(hinge->UpperLimit()));
        r.constraint = std::move(c);
    } else if (auto* cone = dynamic_cast<ConeTwistJoint*>(&j)) {
        auto c = std::make_unique<btConeTwistConstraint>(*a->body, bodyB, r.frameA, r.frameB);
        c->setLimit(glm::radians(cone->SwingSpan1()), glm::radians(cone->SwingSpan2()),
                    glm::radians(cone->TwistSpan()));
        r.constraint = std::move(c);
    } else {
        return;
    }
    // Bullet's flag asks whether to disable collisions between the linked bodies, hence the
    // negation. The record owns the constraint, so it must be removed from the world before it is
    // reset.
    world_->addConstraint(r.constraint.get(), !j.EnableCollision());
}

}  // namespace Engine::Physics
