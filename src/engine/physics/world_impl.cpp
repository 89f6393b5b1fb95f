/*
 * Keeps the physics world's records of colliders, bodies and joints in step with their components,
 * and owns the Bullet objects they stand on. Adding or changing a component mostly just marks
 * records; `Flush` later does the building, in the order attachments, colliders, bodies, joints,
 * since each stage relies on the one before. Removal acts at once, because Bullet holds bare
 * pointers into the records. Bullet calls back in through the pair filter and the trigger
 * algorithm, which find the records by the user pointer and index on each collision object.
 */
#include "engine/physics/world_impl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/bullet_conversions.h"
#include "engine/physics/collider.h"
#include "engine/physics/indexed_dynamics_world.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/trigger_overlap_algorithm.h"

namespace Engine::Physics {
namespace {

using Convert::ToBullet;
using Convert::ToGlm;

// Lets the broadphase ask the world which pairs may interact (layers, static pairs).
class PairFilter : public btOverlapFilterCallback {
  public:
    explicit PairFilter(const WorldImpl& world) : world_(world) {}
    // Bullet keeps a pair once it is accepted, so a change in what `PairAllowed` reads takes
    // effect only when the objects are added again.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(p1->m_clientObject);
        return a && b && world_.PairAllowed(*a, *b);
    }

  private:
    const WorldImpl& world_;
};

// The component's record when it is registered in `list`.
template <class R>
R* RecordIn(std::vector<std::unique_ptr<R>>& list, R* record) {
    // Yields null for a null record and for one that belongs to another list, so removing an
    // unregistered component does nothing. The slot makes the check constant time.
    return record && record->slot < list.size() && list[record->slot].get() == record ? record : nullptr;
}

// Appends a record, noting its slot.
template <class R>
R& Append(std::vector<std::unique_ptr<R>>& list, std::unique_ptr<R> record) {
    record->slot = list.size();
    list.push_back(std::move(record));
    return *list.back();
}

// Drops the record (which dies) by moving the last one into its place.
template <class R>
void SwapRemove(std::vector<std::unique_ptr<R>>& list, R& record) {
    // Copied first because the move below destroys `record`. Removing slot 1 of 4 puts the record
    // from slot 3 there and renumbers it to 1; the last record is simply popped. List order is
    // therefore not registration order, which is what the ids are for.
    const std::size_t slot = record.slot;
    if (slot + 1 != list.size()) {
        list[slot] = std::move(list.back());
        list[slot]->slot = slot;
    }
    list.pop_back();
}

// Removes one copy of `item` from a short list in no particular order.
template <class T>
void SwapErase(std::vector<T>& list, const T& item) {
    // An absent item is no error: callers may unlink what was not linked.
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end())
        return;
    *it = list.back();
    list.pop_back();
}

}  // namespace

WorldImpl::WorldImpl(Scene& scene, const LayerCollisionMatrix& layers) : scene_(scene), layers_(layers) {
    // Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms, megabytes
    // touched page by page when the world is made. A level has far fewer contacts, and past
    // the pools Bullet takes memory from the heap, so small pools only make start-up cheaper.
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(info);
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    // The dispatcher looks algorithms up by the ordered pair of shape types, so both orders are
    // registered, each told which side is the capsule. The configuration's own functions are
    // passed along as fallbacks for pairs without a trigger.
    triggerCapsuleBox_ = std::make_unique<TriggerOverlapAlgorithm::CreateFunc>(
        *this, config_->getCollisionAlgorithmCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE), true);
    triggerBoxCapsule_ = std::make_unique<TriggerOverlapAlgorithm::CreateFunc>(
        *this, config_->getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE), false);
    dispatcher_->registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                             triggerCapsuleBox_.get());
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE,
                                             triggerBoxCapsule_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    filter_ = std::make_unique<PairFilter>(*this);
    // With a callback set, Bullet asks it instead of comparing the groups and masks given when
    // objects are added.
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<IndexedDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                    config_.get());
    world_->setGravity(btVector3(0, -9.81f, 0));
    world_->setForceUpdateAllAabbs(false);
}

// Constraints go first as they refer to bodies, then the objects and bodies leave the world while
// their records still live. Last, the components, which outlive the world here, forget their
// records.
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
    // Only a record is made here; the Bullet object follows in `Flush`, when the collider's body
    // can be looked up.
    auto r = std::make_unique<ColliderRecord>();
    r->component = &c;
    // Colliders and bodies draw from one rising counter. The id keeps the registration order that
    // `SwapRemove` loses in the lists.
    r->id = nextId_++;
    // Room for the few pairs a collider is usually in, so a contact that starts during play
    // does not allocate; the list keeps what it grew to.
    r->pairs.reserve(kPairsReserved);
    // Taken before the pointer is moved into the list; the record itself stays at the same address
    // when the list grows or is reordered.
    c.record_ = r.get();
    Append(colliders_, std::move(r));
    dirty_ = attachmentsDirty_ = true;
}

void WorldImpl::Remove(Collider& c) {
    ColliderRecord* found = RecordIn(colliders_, c.record_);
    if (!found)
        return;
    ColliderRecord& r = *found;
    EndPairsOf(r);  // queued while the record can still name the body's object
    RemoveColliderObject(r);
    if (r.body) {
        r.body->dirty = true;
        // The body's compound still points at this collider's shape, which dies with the record,
        // so the body leaves the world at once and returns when `Flush` has rebuilt it.
        RemoveBodyFromWorld(*r.body);
        auto& ch = r.body->children;
        ch.erase(std::remove(ch.begin(), ch.end(), &r), ch.end());
        SetBody(r, nullptr);
        dirty_ = true;
    }
    c.record_ = nullptr;
    SwapRemove(colliders_, r);
    // Runs last, after the record has left the lists and the component has let go of it.
    Deliver();
}

// Keeps both directions of the link in step. `attached` takes solid colliders and triggers alike,
// while `children` holds those meant for the compound and is left to the callers.
void WorldImpl::SetBody(ColliderRecord& c, BodyRecord* body) {
    if (c.body == body)
        return;
    if (c.body)
        SwapErase(c.body->attached, &c);
    c.body = body;
    if (body)
        body->attached.push_back(&c);
}

void WorldImpl::MarkDirty(Collider& c) {
    if (c.record_)
        c.record_->dirty = true;
    dirty_ = true;
}

void WorldImpl::Add(Rigidbody& b) {
    auto r = std::make_unique<BodyRecord>();
    r->component = &b;
    r->kinematic = b.isKinematic_;
    r->id = nextId_++;
    b.record_ = r.get();
    Append(bodies_, std::move(r));
    dirty_ = attachmentsDirty_ = true;
}

// Undoes the registration at once: joints, the Bullet body and the colliders let go of the record
// before it is freed.
void WorldImpl::Remove(Rigidbody& b) {
    BodyRecord* found = RecordIn(bodies_, b.record_);
    if (!found)
        return;
    BodyRecord& r = *found;
    if (r.body) {
        // Saved so that the body goes on at this speed if it is registered again; `BuildBody`
        // reads these on a first build.
        b.velocity_ = ToGlm(r.body->getLinearVelocity());
        b.angularVelocity_ = ToGlm(r.body->getAngularVelocity());
    }
    DropJointsOf(&r);
    // Its joints forget it: their frames are taken again on whatever body they find next.
    ++tiesVersion_;
    // The pointers are cleared directly, since `LinkJoint` would change `r.joints` during this
    // loop.
    for (JointRecord* j : r.joints) {
        if (j->a == &r)
            j->a = nullptr;
        if (j->b == &r)
            j->b = nullptr;
        j->framesKnown = false;
    }
    RemoveBodyFromWorld(r);
    // Its colliders stay, as static ones or on another body; the next step decides which
    // of their overlaps go on.
    for (ColliderRecord* c : r.attached) {
        RemoveColliderObject(*c);
        // Not through `SetBody`, which would erase from the list being walked.
        c->body = nullptr;
        c->dirty = true;
    }
    b.record_ = nullptr;
    SwapRemove(bodies_, r);
    // The next `Flush` looks for a body further up for these colliders; those that find none
    // become static.
    dirty_ = attachmentsDirty_ = true;
}

void WorldImpl::Add(Joint& j) {
    auto r = std::make_unique<JointRecord>();
    r->component = &j;
    j.record_ = r.get();
    Append(joints_, std::move(r));
    dirty_ = true;
}

// The constraint leaves the world before the record that owns it is freed, and both bodies drop
// the joint from their lists.
void WorldImpl::Remove(Joint& j) {
    JointRecord* found = RecordIn(joints_, j.record_);
    if (!found)
        return;
    if (found->constraint)
        world_->removeConstraint(found->constraint.get());
    LinkJoint(*found, nullptr, nullptr);
    j.record_ = nullptr;
    SwapRemove(joints_, *found);
}

// Moves a joint from its old bodies to new ones; nulls unlink it. A body given on both sides is
// listed once, so the checks against `a` keep the adding and removing alike.
void WorldImpl::LinkJoint(JointRecord& j, BodyRecord* a, BodyRecord* b) {
    ++tiesVersion_;
    if (j.a)
        SwapErase(j.a->joints, &j);
    if (j.b && j.b != j.a)
        SwapErase(j.b->joints, &j);
    j.a = a;
    j.b = b;
    if (a)
        a->joints.push_back(&j);
    if (b && b != a)
        b->joints.push_back(&j);
}

// Forgets the frames as well, so the next `Flush` takes the joint's rest pose from where the
// bodies are at that time.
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

// Removes the constraints but keeps links and frames, so `BuildJoint` can restore each joint as it
// was. Raising `dirty_` ensures that a pass comes to do so.
void WorldImpl::DropJointsOf(BodyRecord* body) {
    for (JointRecord* j : body->joints)
        if (j->constraint) {
            world_->removeConstraint(j->constraint.get());
            j->constraint.reset();
            dirty_ = true;
        }
}

// Colliders without an object are covered by their body, whose rebuild takes it out and adds it
// again. The work waits for `Flush`.
void WorldImpl::LayerMatrixChanged() {
    // Cached broadphase pairs were filtered with the old matrix: re-add everything.
    for (auto& c : colliders_)
        if (c->object)
            c->dirty = true;
    for (auto& b : bodies_)
        b->dirty = true;
    dirty_ = true;
}

// Bullet keeps gravity per body, so built ones are updated here; the others read it from the world
// in `ApplyBodySettings`.
void WorldImpl::SetGravity(const glm::vec3& gravity) {
    world_->setGravity(ToBullet(gravity));
    for (auto& b : bodies_)
        if (b->body && b->component->useGravity_)
            b->body->setGravity(ToBullet(gravity));
}

void WorldImpl::Flush() {
    if (!dirty_)
        return;
    // Cleared before the work, so a request raised during it, as by `DropJointsOf` within
    // `BuildBody`, is not lost.
    dirty_ = false;
    if (attachmentsDirty_)
        RefreshAttachments();
    // Building a collider marks its body dirty, so bodies must come after this loop to pick up the
    // new shapes.
    for (auto& c : colliders_)
        if (c->dirty)
            BuildCollider(*c);
    for (auto& b : bodies_)
        if (b->dirty || !b->body)
            BuildBody(*b);
    // Includes joints whose constraints were just dropped by a body rebuild, and those still
    // waiting for a body.
    for (auto& j : joints_)
        if (!j->constraint)
            BuildJoint(*j);
}

// Maps a Bullet object, and for a body its compound child, to the component. An index of -1 or one
// past the end falls back to the first child; a body without solid colliders gives null.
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

// Answers from the record, which holds the setting as of the last `BuildCollider`, so a change on
// the component counts only after the next `Flush`.
bool WorldImpl::IsTrigger(const btCollisionObject& object, int childIndex) const {
    const Collider* c = ColliderOf(object, childIndex);
    return c && c->record_ && c->record_->trigger;
}

// Decides whether two objects may meet. Unknown objects, two colliders without bodies, parts of
// one body and layers that do not collide are refused, in that order.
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
            // A body without solid colliders has an empty compound: it touches nothing. Its
            // pairs would only cost the step (a body is re-added when its compound changes).
            if (!r->children.empty())
                i = {r, r->layer, false, true};
        }
        return i;
    };
    Info x = info(a), y = info(b);
    if (!x.known || !y.known)
        return false;
    if (!x.body && !y.body)
        return false;
    // Also keeps a body's triggers from reporting the solid colliders of that same body.
    if (x.body == y.body)
        return false;
    if (!layers_.Collides(x.layer, y.layer))
        return false;
    // Two solid sides need at least one dynamic body: a kinematic door and a static wall are
    // refused, as neither could be pushed. With a trigger on either side the pair stands, so a
    // kinematic body does enter a static trigger.
    if (!x.trigger && !y.trigger) {
        bool dynamic =
            (x.body && !x.body->component->isKinematic_) || (y.body && !y.body->component->isKinematic_);
        if (!dynamic)
            return false;
    }
    return true;
}

// Every collider passed in must be registered, as its record is read without a check.
std::vector<Collider*> WorldImpl::InRegistrationOrder(std::vector<Collider*> found) const {
    std::sort(found.begin(), found.end(),
              [](Collider* a, Collider* b) { return a->record_->id < b->record_->id; });
    return found;
}

// One caster is kept per mask and trigger choice and rebuilt only when `layoutVersion_` has moved
// on. The reference holds until a later call with the same key rebuilds it.
const FlatCaster& WorldImpl::Caster(std::uint32_t mask, bool triggers) {
    CachedCaster& cached = casters_[{mask, triggers}];
    if (!cached.caster || cached.version != layoutVersion_) {
        cached.caster = std::make_unique<FlatCaster>(colliders_, mask, triggers);
        cached.version = layoutVersion_;
    }
    return *cached.caster;
}

}  // namespace Engine::Physics
