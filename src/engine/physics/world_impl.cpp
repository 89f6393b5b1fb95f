#include "engine/physics/world_impl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/bullet_conversions.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"

namespace Engine::Physics {
namespace {

using Convert::ToBullet;
using Convert::ToGlm;

// Lets the broadphase ask the world which pairs may interact (layers, static pairs).
class PairFilter : public btOverlapFilterCallback {
  public:
    explicit PairFilter(const WorldImpl& world) : world_(world) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(p1->m_clientObject);
        return a && b && world_.PairAllowed(*a, *b);
    }

  private:
    const WorldImpl& world_;
};

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, const glm::vec3& scale) {
    glm::vec3 a = glm::abs(scale);
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            glm::vec3 half = glm::max(0.5f * glm::abs(s.size) * a, glm::vec3(1e-3f));
            auto box = std::make_unique<btBoxShape>(ToBullet(half));
            box->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
            return box;
        }
        case ColliderShape::Kind::Sphere:
            return std::make_unique<btSphereShape>(
                std::max(1e-3f, std::abs(s.radius) * std::max({a.x, a.y, a.z})));
        case ColliderShape::Kind::Capsule: {
            int d = std::clamp(s.direction, 0, 2);
            float across = d == 0 ? std::max(a.y, a.z) : d == 1 ? std::max(a.x, a.z) : std::max(a.x, a.y);
            float r = std::max(1e-3f, std::abs(s.radius) * across);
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

btTransform PoseOf(const Transform& t) {
    return Convert::ToBullet(t.Position(), t.Rotation());
}

int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent())
        ++d;
    return d;
}

template <class R, class C>
auto FindRecord(std::vector<std::unique_ptr<R>>& list, const C& component) {
    return std::find_if(list.begin(), list.end(), [&](auto& r) { return r->component == &component; });
}

}  // namespace

WorldImpl::WorldImpl(Scene& scene, const LayerCollisionMatrix& layers) : scene_(scene), layers_(layers) {
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    filter_ = std::make_unique<PairFilter>(*this);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    world_->setGravity(btVector3(0, -9.81f, 0));
    world_->setForceUpdateAllAabbs(false);
}

WorldImpl::~WorldImpl() {
    tearingDown_ = true;
    for (auto& j : joints_)
        if (j->constraint)
            world_->removeConstraint(j->constraint.get());
    for (auto& c : colliders_)
        RemoveColliderObject(*c);
    for (auto& b : bodies_)
        RemoveBodyFromWorld(*b);
    for (auto& c : colliders_)
        c->component->record_ = nullptr, c->component->world_ = nullptr;
    for (auto& b : bodies_)
        b->component->record_ = nullptr, b->component->world_ = nullptr;
    for (auto& j : joints_)
        j->component->record_ = nullptr, j->component->world_ = nullptr;
}

// ---- registration ----

void WorldImpl::Add(Collider& c) {
    auto r = std::make_unique<ColliderRecord>();
    r->component = &c;
    r->id = nextId_++;
    c.record_ = r.get();
    colliders_.push_back(std::move(r));
    dirty_ = attachmentsDirty_ = true;
}

void WorldImpl::Remove(Collider& c) {
    auto it = FindRecord(colliders_, c);
    if (it == colliders_.end())
        return;
    ColliderRecord& r = **it;
    EndPairsOf(r.id);  // queued while the record can still name the body's object
    RemoveColliderObject(r);
    if (r.body) {
        r.body->dirty = true;
        RemoveBodyFromWorld(*r.body);
        auto& ch = r.body->children;
        ch.erase(std::remove(ch.begin(), ch.end(), &r), ch.end());
        dirty_ = true;
    }
    c.record_ = nullptr;
    colliders_.erase(it);
    Deliver();
}

void WorldImpl::MarkDirty(Collider& c) {
    if (c.record_)
        c.record_->dirty = true;
    dirty_ = true;
}

void WorldImpl::Add(Rigidbody& b) {
    auto r = std::make_unique<BodyRecord>();
    r->component = &b;
    r->id = nextId_++;
    b.record_ = r.get();
    bodies_.push_back(std::move(r));
    dirty_ = attachmentsDirty_ = true;
}

void WorldImpl::Remove(Rigidbody& b) {
    auto it = FindRecord(bodies_, b);
    if (it == bodies_.end())
        return;
    BodyRecord& r = **it;
    if (r.body) {
        b.velocity_ = ToGlm(r.body->getLinearVelocity());
        b.angularVelocity_ = ToGlm(r.body->getAngularVelocity());
    }
    DropJointsOf(&r);
    RemoveBodyFromWorld(r);
    // Its colliders stay, as static ones or on another body; the next step decides which
    // of their overlaps go on.
    for (auto& c : colliders_)
        if (c->body == &r) {
            RemoveColliderObject(*c);
            c->body = nullptr;
            c->dirty = true;
        }
    b.record_ = nullptr;
    bodies_.erase(it);
    dirty_ = attachmentsDirty_ = true;
}

void WorldImpl::Add(Joint& j) {
    auto r = std::make_unique<JointRecord>();
    r->component = &j;
    j.record_ = r.get();
    joints_.push_back(std::move(r));
    dirty_ = true;
}

void WorldImpl::Remove(Joint& j) {
    auto it = FindRecord(joints_, j);
    if (it == joints_.end())
        return;
    if ((*it)->constraint)
        world_->removeConstraint((*it)->constraint.get());
    j.record_ = nullptr;
    joints_.erase(it);
}

void WorldImpl::MarkDirty(Joint& j) {
    if (!j.record_)
        return;
    JointRecord& r = *j.record_;
    if (r.constraint)
        world_->removeConstraint(r.constraint.get());
    r.constraint.reset();
    r.framesKnown = false;
    r.warned = false;
    dirty_ = true;
}

bool WorldImpl::IsConnected(const Joint& j) const {
    return j.record_ && j.record_->constraint;
}

void WorldImpl::DropJointsOf(BodyRecord* body) {
    for (auto& j : joints_)
        if (j->constraint && (j->a == body || j->b == body)) {
            world_->removeConstraint(j->constraint.get());
            j->constraint.reset();
            dirty_ = true;
        }
}

void WorldImpl::LayerMatrixChanged() {
    // Cached broadphase pairs were filtered with the old matrix: re-add everything.
    for (auto& c : colliders_)
        if (c->object)
            c->dirty = true;
    for (auto& b : bodies_)
        b->dirty = true;
    dirty_ = true;
}

void WorldImpl::SetGravity(const glm::vec3& gravity) {
    world_->setGravity(ToBullet(gravity));
    for (auto& b : bodies_)
        if (b->body && b->component->useGravity_)
            b->body->setGravity(ToBullet(gravity));
}

// ---- building ----

BodyRecord* WorldImpl::FindBodyFor(const Collider& c) const {
    for (const GameObject* o = &c.gameObject(); o; o = o->Parent())
        for (auto* rb : o->GetComponents<Rigidbody>())
            if (rb->record_)
                return rb->record_;
    return nullptr;
}

void WorldImpl::RefreshAttachments() {
    attachmentsDirty_ = false;
    for (auto& c : colliders_) {
        BodyRecord* body = FindBodyFor(*c->component);
        if (body == c->body)
            continue;
        if (c->body) {
            auto& ch = c->body->children;
            ch.erase(std::remove(ch.begin(), ch.end(), c.get()), ch.end());
            c->body->dirty = true;
        }
        RemoveColliderObject(*c);
        c->body = body;
        c->dirty = true;
        if (body)
            body->dirty = true;
    }
}

void WorldImpl::RemoveColliderObject(ColliderRecord& r) {
    if (r.object) {
        world_->removeCollisionObject(r.object.get());
        r.object.reset();
    }
}

btTransform WorldImpl::ColliderWorldPose(const ColliderRecord& r) const {
    const Transform& t = r.component->transform();
    btTransform offset(btQuaternion::getIdentity(), ToBullet(r.component->Center() * t.LossyScale()));
    return PoseOf(t) * offset;
}

void WorldImpl::BuildCollider(ColliderRecord& r) {
    r.dirty = false;
    const Transform& t = r.component->transform();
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
        if (std::find(r.body->children.begin(), r.body->children.end(), &r) == r.body->children.end())
            r.body->children.push_back(&r);
        return;  // becomes a child of the body's compound
    }
    if (r.body) {
        auto& c = r.body->children;
        c.erase(std::remove(c.begin(), c.end(), &r), c.end());
    }
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(r.shape.get());
    obj->setWorldTransform(ColliderWorldPose(r));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (r.body)
        flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    if (r.trigger)
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    obj->setCollisionFlags(flags);
    obj->setActivationState(DISABLE_DEACTIVATION);
    obj->setUserPointer(&r);
    obj->setUserIndex(kColliderObject);
    obj->setUserIndex2(r.trigger ? 1 : 0);
    r.object = std::move(obj);
    world_->addCollisionObject(r.object.get(), static_cast<int>(Layers::Mask(r.layer)), -1);
}

void WorldImpl::RemoveBodyFromWorld(BodyRecord& r) {
    if (r.body && r.body->isInWorld())
        world_->removeRigidBody(r.body.get());
}

void WorldImpl::AddBodyToWorld(BodyRecord& r) {
    int group = static_cast<int>(Layers::Mask(r.layer));
    for (auto* c : r.children)
        group |= static_cast<int>(Layers::Mask(c->layer));
    world_->addRigidBody(r.body.get(), group, -1);
}

void WorldImpl::BuildBody(BodyRecord& r) {
    r.dirty = false;
    Rigidbody& rb = *r.component;
    const Transform& bt = rb.transform();
    btTransform pose = PoseOf(bt);
    btTransform inverse = pose.inverse();
    bool existed = r.body != nullptr;
    btVector3 v = ToBullet(rb.velocity_), w = ToBullet(rb.angularVelocity_);
    if (existed) {
        v = r.body->getLinearVelocity();
        w = r.body->getAngularVelocity();
        DropJointsOf(&r);
        RemoveBodyFromWorld(r);
    }
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(r.children.size()));
    std::sort(r.children.begin(), r.children.end(), [](auto* a, auto* b) { return a->id < b->id; });
    for (std::size_t i = 0; i < r.children.size(); ++i) {
        ColliderRecord& c = *r.children[i];
        c.childIndex = static_cast<int>(i);
        c.localToBody = inverse * ColliderWorldPose(c);
        compound->addChildShape(c.localToBody, c.shape.get());
    }
    if (!existed) {
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, compound.get());
        r.body = std::make_unique<btRigidBody>(info);
        r.body->setUserPointer(&r);
        r.body->setUserIndex(kBodyObject);
    }
    r.body->setCollisionShape(compound.get());
    r.shape = std::move(compound);
    r.body->setWorldTransform(pose);
    r.body->setInterpolationWorldTransform(pose);
    r.seenVersion = bt.Version();
    r.layer = rb.gameObject().Layer();
    ApplyBodySettings(rb, false);
    r.body->setLinearVelocity(rb.isKinematic_ ? btVector3(0, 0, 0) : v * r.body->getLinearFactor());
    r.body->setAngularVelocity(rb.isKinematic_ ? btVector3(0, 0, 0) : w * r.body->getAngularFactor());
    if (!rb.isKinematic_)
        r.body->applyCentralForce(ToBullet(rb.pendingForce_));
    rb.pendingForce_ = glm::vec3(0.0f);
}

void WorldImpl::ApplyBodySettings(Rigidbody& rb, bool kinematicChanged) {
    BodyRecord* r = rb.record_;
    if (!r || !r->body)
        return;
    btRigidBody& body = *r->body;
    // A kinematic switch re-adds the body so that the broadphase filters its pairs anew.
    if (kinematicChanged && body.isInWorld())
        world_->removeRigidBody(&body);
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (rb.isKinematic_) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        body.setCollisionFlags(flags);
        btVector3 inertia(0, 0, 0);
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
    body.setLinearFactor(btVector3(HasFlag(c, RC::FreezePositionX) ? 0 : 1,
                                   HasFlag(c, RC::FreezePositionY) ? 0 : 1,
                                   HasFlag(c, RC::FreezePositionZ) ? 0 : 1));
    body.setAngularFactor(btVector3(HasFlag(c, RC::FreezeRotationX) ? 0 : 1,
                                    HasFlag(c, RC::FreezeRotationY) ? 0 : 1,
                                    HasFlag(c, RC::FreezeRotationZ) ? 0 : 1));
    body.setDamping(std::clamp(rb.drag_, 0.0f, 1.0f), std::clamp(rb.angularDrag_, 0.0f, 1.0f));
    body.setActivationState(DISABLE_DEACTIVATION);
    if (rb.useGravity_)
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (!body.isInWorld() && !r->dirty)  // a dirty body is added when its compound is rebuilt
        AddBodyToWorld(*r);
    body.setGravity(rb.useGravity_ ? world_->getGravity() : btVector3(0, 0, 0));
    if (kinematicChanged)
        DropJointsOf(r);
}

void WorldImpl::BuildJoint(JointRecord& r) {
    Joint& j = *r.component;
    Rigidbody* own = j.GetComponent<Rigidbody>();
    Rigidbody* other = j.ConnectedBody();
    if ((!own || own == other) && !r.warned) {
        r.warned = true;
        Log::WarningF("joint on '{}' {}; it holds nothing", j.gameObject().Name(),
                      own ? "is connected to its own body" : "has no Rigidbody on its object");
    }
    BodyRecord* a = own ? own->record_ : nullptr;
    BodyRecord* b = other ? other->record_ : nullptr;
    if (!a || !a->body || !a->body->isInWorld())
        return;
    if (other && (!b || !b->body || !b->body->isInWorld()))
        return;
    if (b == a)
        return;
    if (!r.framesKnown || r.a != a || r.b != b) {
        glm::vec3 axis = glm::length(j.Axis()) > 1e-6f ? glm::normalize(j.Axis()) : glm::vec3(1, 0, 0);
        btQuaternion turn = btQuaternion::getIdentity();
        glm::vec3 x(1, 0, 0);
        float d = glm::dot(x, axis);
        if (d < -0.9999f)
            turn = btQuaternion(btVector3(0, 1, 0), SIMD_PI);
        else if (d < 0.9999f)
            turn = btQuaternion(ToBullet(glm::normalize(glm::cross(x, axis))), std::acos(d));
        glm::vec3 scaledAnchor = j.Anchor() * j.transform().LossyScale();
        r.frameA = btTransform(turn, ToBullet(scaledAnchor));
        btTransform worldFrame = a->body->getWorldTransform() * r.frameA;
        r.frameB = b ? b->body->getWorldTransform().inverse() * worldFrame : worldFrame;
        r.framesKnown = true;
        r.a = a;
        r.b = b;
    }
    btRigidBody& fixed = btTypedConstraint::getFixedBody();
    btRigidBody& bodyB = b ? *b->body : fixed;
    if (auto* hinge = dynamic_cast<HingeJoint*>(&j)) {
        // Bullet hinges turn about the frame's z axis; ours about its x axis.
        btTransform toZ(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI));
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
    world_->addConstraint(r.constraint.get(), !j.EnableCollision());
}

void WorldImpl::Flush() {
    if (!dirty_)
        return;
    dirty_ = false;
    if (attachmentsDirty_)
        RefreshAttachments();
    for (auto& c : colliders_)
        if (c->dirty)
            BuildCollider(*c);
    for (auto& b : bodies_)
        if (b->dirty || !b->body)
            BuildBody(*b);
    for (auto& j : joints_)
        if (!j->constraint)
            BuildJoint(*j);
}

// ---- simulation ----

void WorldImpl::DropDestroyed() {
    // Destroyed components leave the simulation at once, not at the end of the frame, so a
    // later step of the same frame neither moves them nor reports them.
    std::vector<Ref<Collider>> colliders;
    std::vector<Ref<Rigidbody>> bodies;
    std::vector<Ref<Joint>> joints;
    for (auto& c : colliders_)
        if (c->component->IsDestroyed())
            colliders.emplace_back(c->component);
    for (auto& b : bodies_)
        if (b->component->IsDestroyed())
            bodies.emplace_back(b->component);
    for (auto& j : joints_)
        if (j->component->IsDestroyed())
            joints.emplace_back(j->component);
    for (auto& j : joints)
        if (j)
            Remove(*j);
    for (auto& b : bodies)
        if (b)
            Remove(*b);
    for (auto& c : colliders)
        if (c)
            Remove(*c);
}

void WorldImpl::SyncTransforms() {
    DropDestroyed();
    Flush();
    for (auto& b : bodies_) {
        Rigidbody& rb = *b->component;
        const Transform& t = rb.transform();
        int layer = rb.gameObject().Layer();
        if (layer != b->layer) {
            b->layer = layer;
            RemoveBodyFromWorld(*b);
            AddBodyToWorld(*b);
        }
        if (t.Version() == b->seenVersion)
            continue;
        b->seenVersion = t.Version();
        btTransform pose = PoseOf(t);
        b->body->setWorldTransform(pose);
        if (!rb.isKinematic_)
            b->body->setInterpolationWorldTransform(pose);
        world_->updateSingleAabb(b->body.get());
    }
    bool rebuilt = false;
    for (auto& c : colliders_) {
        const Transform& t = c->component->transform();
        if (c->component->gameObject().Layer() != c->layer)
            c->dirty = true, rebuilt = true;
        if (t.Version() == c->seenVersion)
            continue;
        c->seenVersion = t.Version();
        if (FindBodyFor(*c->component) != c->body) {  // moved under another body, or out of one
            attachmentsDirty_ = true;
            rebuilt = true;
            continue;
        }
        glm::vec3 s = t.LossyScale();
        if (glm::any(glm::greaterThan(glm::abs(s - c->scale), glm::vec3(1e-5f)))) {
            c->dirty = true;
            rebuilt = true;
            continue;
        }
        if (c->object) {
            c->object->setWorldTransform(ColliderWorldPose(*c));
            world_->updateSingleAabb(c->object.get());
        } else if (c->body && c->childIndex >= 0 &&
                   &c->component->gameObject() != &c->body->component->gameObject()) {
            btTransform local = c->body->body->getWorldTransform().inverse() * ColliderWorldPose(*c);
            if (!(local.getOrigin() - c->localToBody.getOrigin()).fuzzyZero() ||
                local.getRotation().angleShortestPath(c->localToBody.getRotation()) > 1e-5f) {
                c->localToBody = local;
                c->body->shape->updateChildTransform(c->childIndex, local, true);
                world_->updateSingleAabb(c->body->body.get());
            }
        }
    }
    if (rebuilt) {
        dirty_ = true;
        Flush();
    }
}

void WorldImpl::Step(float dt) {
    SyncTransforms();
    for (auto& b : bodies_) {
        b->preVelocity = ToGlm(b->body->getLinearVelocity());
        b->preAngularVelocity = ToGlm(b->body->getAngularVelocity());
    }
    world_->stepSimulation(dt, 0, dt);

    // Write dynamic poses back, parents before children so a child's pose is the last word.
    std::vector<std::pair<int, BodyRecord*>> order;
    for (auto& b : bodies_)
        if (!b->component->isKinematic_)
            order.emplace_back(Depth(b->component->transform()), b.get());
    std::stable_sort(order.begin(), order.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (auto& [depth, b] : order) {
        const btTransform& p = b->body->getWorldTransform();
        b->component->transform().SetPositionAndRotation(ToGlm(p.getOrigin()), ToGlm(p.getRotation()));
    }
    for (auto& [depth, b] : order)
        b->seenVersion = b->component->transform().Version();

    CollectPairs();
    Deliver();
}

Collider* WorldImpl::ColliderOf(const btCollisionObject& object, int childIndex) const {
    if (object.getUserIndex() == kColliderObject)
        return static_cast<const ColliderRecord*>(object.getUserPointer())->component;
    if (object.getUserIndex() == kBodyObject) {
        auto* b = static_cast<const BodyRecord*>(object.getUserPointer());
        if (b->children.empty())
            return nullptr;
        std::size_t i = childIndex >= 0 && static_cast<std::size_t>(childIndex) < b->children.size()
                            ? static_cast<std::size_t>(childIndex)
                            : 0;
        return b->children[i]->component;
    }
    return nullptr;
}

bool WorldImpl::PairAllowed(const btCollisionObject& a, const btCollisionObject& b) const {
    struct Info {
        const BodyRecord* body = nullptr;
        int layer = 0;
        bool trigger = false;
        bool known = false;
    };
    auto info = [](const btCollisionObject& o) {
        Info i;
        if (o.getUserIndex() == kColliderObject) {
            auto* c = static_cast<const ColliderRecord*>(o.getUserPointer());
            i = {c->body, c->layer, c->trigger, true};
        } else if (o.getUserIndex() == kBodyObject) {
            auto* r = static_cast<const BodyRecord*>(o.getUserPointer());
            i = {r, r->layer, false, true};
        }
        return i;
    };
    Info x = info(a), y = info(b);
    if (!x.known || !y.known)
        return false;
    if (!x.body && !y.body)
        return false;
    if (x.body == y.body)
        return false;
    if (!layers_.Collides(x.layer, y.layer))
        return false;
    if (!x.trigger && !y.trigger) {
        bool dynamic =
            (x.body && !x.body->component->isKinematic_) || (y.body && !y.body->component->isKinematic_);
        if (!dynamic)
            return false;
    }
    return true;
}

}  // namespace Engine::Physics

namespace Engine::Physics {

std::vector<Collider*> WorldImpl::InRegistrationOrder(std::vector<Collider*> found) const {
    std::sort(found.begin(), found.end(),
              [](Collider* a, Collider* b) { return a->record_->id < b->record_->id; });
    return found;
}

}  // namespace Engine::Physics
