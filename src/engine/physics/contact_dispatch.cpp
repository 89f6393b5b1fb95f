// Trigger and contact bookkeeping of WorldImpl: which collider pairs touch after a step, the
// enter and exit events that follow, and their delivery to listening behaviours.

#include <algorithm>
#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/bullet_conversions.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_listener.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/world_impl.h"

namespace Engine::Physics {
namespace {

// Solid contacts count from this separation (world units) down; Bullet keeps points a little
// apart in its manifolds before they touch.
constexpr float kContactSlop = 0.005f;

// A null record means a static side, which counts as still. A kinematic body gives its linear
// velocity only. Other bodies use the velocities saved before the step plus the spin at the point:
// spin (0,2,0) with the point at (1,0,0) from the centre adds (0,0,-2).
glm::vec3 PointVelocity(const BodyRecord* b, const glm::vec3& point) {
    if (!b)
        return glm::vec3(0.0f);
    if (b->component->IsKinematic())
        return Convert::ToGlm(b->body->getLinearVelocity());
    glm::vec3 centre = Convert::ToGlm(b->body->getCenterOfMassPosition());
    return b->preVelocity + glm::cross(b->preAngularVelocity, point - centre);
}

}  // namespace

// Mark and sweep over the stored pairs: every accepted contact point marks its pair as seen, then
// the sweep ends unmarked pairs and queues enters for those not yet announced. Events only go into
// pending_ here; Deliver makes the calls.
void WorldImpl::CollectPairs() {
    for (auto& [key, p] : pairs_)
        p.seen = false;
    int manifolds = dispatcher_->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        for (int i = 0; i < manifold->getNumContacts(); ++i) {
            const btManifoldPoint& pt = manifold->getContactPoint(i);
            // The lookup takes the point's own index, so points of one manifold can belong to
            // different collider pairs.
            Collider* c0 = ColliderOf(*o0, pt.m_index0);
            Collider* c1 = ColliderOf(*o1, pt.m_index1);
            if (!c0 || !c1 || !c0->record_ || !c1->record_)
                continue;
            ColliderRecord* r0 = c0->record_;
            ColliderRecord* r1 = c1->record_;
            bool trigger = r0->trigger || r1->trigger;
            // Distance is negative when the shapes overlap. At a gap of 0.003 a solid pair counts
            // as touching, but a trigger pair does not.
            if (pt.getDistance() > (trigger ? 0.0f : kContactSlop))
                continue;
            if (!layers_.Collides(r0->layer, r1->layer))
                continue;
            // The lower id goes first, so two colliders share one key whichever order Bullet
            // reports them in. Ids 7 and 3 give the key {3, 7}, with c1 stored as side a.
            bool swap = r0->id > r1->id;
            PairKey key = swap ? PairKey{r1->id, r0->id} : PairKey{r0->id, r1->id};
            bool inserted = false;
            auto it = FindOrAddPair(key, inserted);
            // Both records list the key so that EndPairsOf can find a collider's pairs without
            // walking the map; ErasePair takes it out again.
            if (inserted) {
                r0->pairs.push_back(key);
                r1->pairs.push_back(key);
            }
            PairState& p = it->second;
            if (!inserted && p.trigger != trigger) {
                // A side became or stopped being a trigger: the old overlap ends, a new one starts.
                if (p.announced && p.trigger)
                    pending_.push_back(MakeEvent(Event::Kind::TriggerExit, key, p));
                // Clearing this makes the sweep queue an enter of the new kind. Setting inserted
                // refills the state below without listing the key twice in the records.
                p.announced = false;
                inserted = true;
            }
            // Only the first accepted point is stored. Later points, in this step or following
            // ones, leave the point and normal as they were when the contact began.
            if (inserted) {
                p.a = swap ? c1 : c0;
                p.b = swap ? c0 : c1;
                p.trigger = trigger;
                // Bullet's normal points from body 1 towards body 0.
                glm::vec3 n = Convert::ToGlm(pt.m_normalWorldOnB);
                // After the flip the normal points from side b towards side a, which MakeEvent
                // relies on when it negates it for side b.
                p.normal = swap ? -n : n;
                p.point = Convert::ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
            }
            p.seen = true;
        }
    }
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        PairState& p = it->second;
        if (!p.seen) {
            // The exit must be built before ErasePair, which resets the state. A pair whose enter
            // was never delivered ends silently.
            if (p.announced && p.trigger)
                pending_.push_back(MakeEvent(Event::Kind::TriggerExit, it->first, p));
            it = ErasePair(it);
            continue;
        }
        if (!p.announced)
            pending_.push_back(
                MakeEvent(p.trigger ? Event::Kind::TriggerEnter : Event::Kind::CollisionEnter, it->first, p));
        ++it;
    }
}

// Returns the pair for the key, adding one with default state if there is none; made tells which.
// The lower_bound position doubles as the insertion hint, and a spare node is reused before a new
// one is allocated.
WorldImpl::PairMap::iterator WorldImpl::FindOrAddPair(const PairKey& key, bool& made) {
    auto at = pairs_.lower_bound(key);
    made = at == pairs_.end() || at->first != key;
    if (!made)
        return at;
    if (spareNodes_.empty()) {
        // Counts nodes ever made, not pairs now alive. If the fifth node finds a capacity of 4,
        // room for 10 is reserved.
        ++pairNodes_;
        // Room for every node made so far, so keeping ended ones never allocates.
        if (spareNodes_.capacity() < pairNodes_)
            spareNodes_.reserve(2 * pairNodes_);
        return pairs_.try_emplace(at, key);
    }
    PairMap::node_type node = std::move(spareNodes_.back());
    spareNodes_.pop_back();
    // A map key can be changed only while its node is outside the map.
    node.key() = key;
    return pairs_.insert(at, std::move(node));
}

// Unlinks the pair from both records and keeps its node as a spare. The iterator passed in must
// not be used afterwards; the returned one continues the walk.
WorldImpl::PairMap::iterator WorldImpl::ErasePair(PairMap::iterator it) {
    auto next = std::next(it);
    for (Collider* side : {it->second.a.Get(), it->second.b.Get()}) {
        if (!side || !side->record_)
            continue;
        auto& keys = side->record_->pairs;
        if (auto k = std::find(keys.begin(), keys.end(), it->first); k != keys.end()) {
            *k = keys.back();
            // Removal by swapping with the last key loses the list's order, which is why
            // EndPairsOf sorts.
            keys.pop_back();
        }
    }
    PairMap::node_type node = pairs_.extract(it);
    // A spare holds no handles to colliders.
    node.mapped() = PairState{};
    spareNodes_.push_back(std::move(node));
    return next;
}

WorldImpl::Event WorldImpl::MakeEvent(Event::Kind kind, const PairKey& key, const PairState& p) const {
    Event e{kind, key, p.a, p.b, {}, {}, {}, {}};
    auto fill = [](Collider* self, Ref<GameObject>* receivers) {
        if (!self)
            return;
        receivers[0] = &self->gameObject();
        // The second receiver is set only when the body sits on another object, so an object
        // holding both collider and body is told once.
        if (Rigidbody* rb = self->AttachedRigidbody(); rb && &rb->gameObject() != &self->gameObject())
            receivers[1] = &rb->gameObject();
    };
    fill(p.a.Get(), e.receiversA);
    fill(p.b.Get(), e.receiversB);
    if (kind == Event::Kind::CollisionEnter && p.a && p.b) {
        const BodyRecord* ba = p.a->record_ ? p.a->record_->body : nullptr;
        const BodyRecord* bb = p.b->record_ ? p.b->record_->body : nullptr;
        // If side a moves at (3,0,0) into a static side b, a is given (3,0,0) and b is given
        // (-3,0,0).
        glm::vec3 rel = PointVelocity(ba, p.point) - PointVelocity(bb, p.point);
        e.forA = Collision{p.b.Get(), p.b->AttachedRigidbody(), rel, p.point, p.normal};
        e.forB = Collision{p.a.Get(), p.a->AttachedRigidbody(), -rel, p.point, -p.normal};
    }
    return e;
}

// Moving the list out first lets ErasePair edit the records while this loop runs over its own
// copy. Exits are only queued here, so a Deliver has to follow.
void WorldImpl::EndPairsOf(ColliderRecord& r) {
    // In key order, as a walk over every pair would meet them.
    std::vector<PairKey> keys = std::move(r.pairs);
    r.pairs.clear();
    std::sort(keys.begin(), keys.end());
    for (const PairKey& key : keys) {
        auto it = pairs_.find(key);
        if (it == pairs_.end())
            continue;
        if (it->second.announced && it->second.trigger && !tearingDown_)
            pending_.push_back(MakeEvent(Event::Kind::TriggerExit, it->first, it->second));
        ErasePair(it);
    }
}

void WorldImpl::Deliver() {
    // A nested call from a callback returns at once, and the outer loop picks up what it queued.
    // During teardown the queue is emptied, which also ends an outer loop.
    if (delivering_ || tearingDown_) {
        if (tearingDown_)
            pending_.clear();
        return;
    }
    delivering_ = true;
    // Callbacks may disable or destroy colliders, which appends exits: keep going until none.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        // Copied because a callback may append to pending_ and move its elements.
        Event e = pending_[i];
        if (e.kind != Event::Kind::TriggerExit) {
            auto it = pairs_.find(e.key);
            if (it == pairs_.end() || it->second.announced)
                continue;  // ended before it was told
            // Set before the callbacks run, so a collider disabled inside its own trigger enter
            // still gets the matching exit queued.
            it->second.announced = true;
        }
        DeliverOne(e);
    }
    pending_.clear();
    delivering_ = false;
}

void WorldImpl::DeliverOne(const Event& e) {
    auto send = [&](Ref<GameObject>* receivers, Collider* other, const Collision& collision) {
        if (!other)
            return;
        for (int r = 0; r < 2; ++r) {
            GameObject* object = receivers[r].Get();
            if (!object || object->IsDestroyed() || !object->ActiveInHierarchy())
                continue;
            const auto& components = object->Components();
            // Indexing with a fresh size each turn allows for callbacks that add components.
            for (std::size_t i = 0; i < components.size(); ++i) {
                auto* listener = dynamic_cast<ICollisionListener*>(components[i].get());
                auto* behaviour = dynamic_cast<Behaviour*>(components[i].get());
                if (!listener || !behaviour || behaviour->IsDestroyed() || !behaviour->IsActiveAndEnabled())
                    continue;
                try {
                    switch (e.kind) {
                        case Event::Kind::TriggerEnter:
                            listener->OnTriggerEnter(*other);
                            break;
                        case Event::Kind::TriggerExit:
                            listener->OnTriggerExit(*other);
                            break;
                        case Event::Kind::CollisionEnter:
                            listener->OnCollisionEnter(collision);
                            break;
                    }
                } catch (const std::exception& ex) {
                    // A listener that throws a standard exception is logged, and the remaining
                    // listeners still get the event.
                    Log::ErrorF("physics callback on '{}' failed: {}", object->Name(), ex.what());
                }
            }
        }
    };
    Ref<GameObject> ra[2] = {e.receiversA[0], e.receiversA[1]};
    Ref<GameObject> rb[2] = {e.receiversB[0], e.receiversB[1]};
    send(ra, e.b.Get(), e.forA);
    // Side a is resolved after its own callbacks have run; if its handle is null by then, side b
    // is not called.
    send(rb, e.a.Get(), e.forB);
}

}  // namespace Engine::Physics
