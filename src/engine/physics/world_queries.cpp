// Ray, line and overlap queries of PhysicsWorld.

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/physics/bullet_conversions.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/world_impl.h"

namespace Engine::Physics {
namespace {

using Convert::ToBullet;
using Convert::ToGlm;

// Rays that start inside a shape do not hit it; Bullet reports such hits at fraction 0.
constexpr btScalar kInsideFraction = 1e-6f;

// Coarse test on a broadphase entry before any shape is tested. It sees one filter group for the
// whole object, so a compound whose children sit on several layers is judged again per child in
// HitCollider.
bool Admits(const btBroadphaseProxy* proxy, std::uint32_t mask, bool triggers) {
    // Bullet keeps the group as a signed int; the cast makes the test a plain match of unsigned
    // bits, the top one included.
    if (!(static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask))
        return false;
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // For a collider's own object, a non-zero second user index bars it from queries that leave
    // triggers out.
    if (o->getUserIndex() == kColliderObject)
        return triggers || o->getUserIndex2() == 0;
    // Bodies pass whatever `triggers` says, because their compounds hold solid colliders. An
    // object of neither kind is refused.
    return o->getUserIndex() == kBodyObject;
}

// A hit is kept when its own collider (a compound's child) is on a layer of the mask.
Collider* HitCollider(const WorldImpl& w, const btCollisionObject& o, int child, std::uint32_t mask) {
    Collider* c = w.ColliderOf(o, child);
    // The layer is read from the game object at the time of the query, not from the stored record
    // or the broadphase group. A null collider counts as no hit.
    if (!c || !(Layers::Mask(c->gameObject().Layer()) & mask))
        return nullptr;
    return c;
}

// The collider a ray result stands for and its normal in world space, or no collider when the
// ray starts inside the shape or the collider's layer is not in the mask.
struct RayHit {
    Collider* collider = nullptr;
    btVector3 normal;
};
RayHit ReadRayHit(const WorldImpl& w, const btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace,
                  std::uint32_t mask) {
    // The fraction runs from 0 at the ray's start to 1 at its end, so the cut is a share of the
    // length: 0.0001 units on a ray of 100.
    if (r.m_hitFraction <= kInsideFraction)
        return {};
    // For a compound, Bullet passes the child's index in m_triangleIndex. A plain shape comes
    // without shape info, and -1 then stands for no child.
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = HitCollider(w, *r.m_collisionObject, child, mask);
    if (!c)
        return {};
    // A local normal is turned by the object's rotation alone; a direction must not pick up its
    // position.
    return {c, normalInWorldSpace ? r.m_hitNormalLocal
                                  : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal};
}

// Keeps the nearest accepted hit. Bullet drops candidates beyond m_closestHitFraction, which
// starts at 1 and shrinks with each accepted hit, so the last one stored is the nearest.
struct ClosestRay : btCollisionWorld::RayResultCallback {
    ClosestRay(const WorldImpl& w, std::uint32_t mask, bool triggers)
        : world(w), mask(mask), triggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return Admits(proxy, mask, triggers); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const RayHit h = ReadRayHit(world, r, normalInWorldSpace, mask);
        // A refused hit leaves the fraction as it was. Lowering it here would let a collider
        // outside the mask hide an accepted one behind it.
        if (!h.collider)
            return m_closestHitFraction;
        // After a hit at 0.4, for example, anything farther than 0.4 is no longer reported.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        hit = h.collider;
        normal = h.normal;
        return r.m_hitFraction;
    }
    const WorldImpl& world;
    std::uint32_t mask;
    bool triggers;
    // Null means the ray missed; `normal` has a meaning only once this is set.
    Collider* hit = nullptr;
    btVector3 normal;
};

// Collects hits along the whole ray in the order Bullet reports them, which is not by distance.
// One collider may appear more than once, so the callers sort and remove repeats.
struct AllRay : btCollisionWorld::RayResultCallback {
    struct Hit {
        Collider* collider;
        btScalar fraction;
        btVector3 normal;
    };
    // `skipFlat` is for the second pass of FlatRaycastAll, where the plan has already answered for
    // the flat shapes.
    AllRay(const WorldImpl& w, std::uint32_t mask, bool triggers, bool skipFlat = false)
        : world(w), mask(mask), triggers(triggers), skipFlat(skipFlat) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!Admits(proxy, mask, triggers))
            return false;
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // The kind must be tested before the cast: the user pointer is read as a ColliderRecord
        // for collider objects alone. Bodies are therefore still tested by Bullet when flat shapes
        // are skipped.
        return !skipFlat || o->getUserIndex() != kColliderObject ||
               !FlatCaster::IsFlat(*static_cast<const ColliderRecord*>(o->getUserPointer()));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const RayHit h = ReadRayHit(world, r, normalInWorldSpace, mask);
        if (!h.collider)
            return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        hits.push_back({h.collider, r.m_hitFraction, h.normal});
        return m_closestHitFraction;  // stays 1: keep collecting
    }
    const WorldImpl& world;
    std::uint32_t mask;
    bool triggers;
    bool skipFlat;
    std::vector<Hit> hits;
};

// Gathers the colliders touching a query object. Bullet reports contact points, not objects, so
// one collider can arrive several times and is stored once.
struct Overlap : btCollisionWorld::ContactResultCallback {
    Overlap(const WorldImpl& w, const btCollisionObject& q, std::uint32_t mask, bool triggers, bool firstOnly)
        : world(w), query(q), mask(mask), triggers(triggers), firstOnly(firstOnly) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Bullet asks this before testing each candidate, so a yes-or-no check skips the remaining
        // objects after its first find. `found` may still hold several children of one compound,
        // so such callers should look at nothing but whether it is empty.
        if (firstOnly && !found.empty())
            return false;
        return proxy->m_clientObject != &query && Admits(proxy, mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        // Bullet may put the query on either side of the contact. The other object and its child
        // index must come from the same side, or the wrong child would be looked up.
        bool queryIsA = a->getCollisionObject() == &query;
        const btCollisionObject* other = queryIsA ? b->getCollisionObject() : a->getCollisionObject();
        Collider* c = HitCollider(world, *other, queryIsA ? indexB : indexA, mask);
        if (c && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0;
    }
    const WorldImpl& world;
    const btCollisionObject& query;
    std::uint32_t mask;
    bool triggers;
    bool firstOnly;
    std::vector<Collider*> found;
};

RaycastHit MakeHit(Collider* c, const btVector3& from, const btVector3& to, btScalar fraction,
                   const btVector3& normal) {
    RaycastHit h;
    h.collider = c;
    h.rigidbody = c->AttachedRigidbody();
    btVector3 p = from.lerp(to, fraction);
    h.point = ToGlm(p);
    // Normalising a near-zero vector would divide by almost nothing, so such a normal becomes
    // exactly zero.
    btVector3 n = normal.fuzzyZero() ? btVector3(0, 0, 0) : normal.normalized();
    h.normal = ToGlm(n);
    // In world units: a fraction of 0.2 on a ray of 50 gives 10.
    h.distance = static_cast<float>((to - from).length() * fraction);
    return h;
}

// Ray ends that Bullet can handle: an infinite length is cut to a large finite one.
bool RayEnds(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, btVector3& from,
             btVector3& to) {
    float len = glm::length(direction);
    // The comparisons are negated so that NaN fails them too. Zero or infinite directions and
    // lengths of zero or less are refused as well, and the caller reports no hit.
    if (!(len > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(len))
        return false;
    float d = std::min(maxDistance, 1e6f);
    from = ToBullet(origin);
    // Dividing by the length makes maxDistance a true distance: direction (0, 0, 2) with a maximum
    // of 5 ends 5 units along z, not 10.
    to = ToBullet(origin + direction / len * d);
    return true;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance, std::uint32_t layerMask,
                                                QueryTriggerInteraction triggers) const {
    // Logged before the ends are checked, so a ray that is refused below is recorded too.
    if (rayLog_)
        rayLog_->push_back({RayQuery::Kind::Raycast, origin, direction, maxDistance, layerMask, triggers});
    btVector3 from, to;
    if (!RayEnds(origin, direction, maxDistance, from, to))
        return std::nullopt;
    // Pending registrations must be built first, or a collider just added would be missed.
    // Carrying moved transforms over is the work of SyncTransforms, which the queries here do not
    // call.
    impl_->Flush();
    ClosestRay cb(*impl_, layerMask, triggers == QueryTriggerInteraction::Collide);
    impl_->World().rayTest(from, to, cb);
    if (!cb.hit)
        return std::nullopt;
    return MakeHit(cb.hit, from, to, cb.m_closestHitFraction, cb.normal);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, std::uint32_t layerMask,
                                                 QueryTriggerInteraction triggers) const {
    if (rayLog_)
        rayLog_->push_back({RayQuery::Kind::RaycastAll, origin, direction, maxDistance, layerMask, triggers});
    btVector3 from, to;
    if (!RayEnds(origin, direction, maxDistance, from, to))
        return {};
    impl_->Flush();
    AllRay cb(*impl_, layerMask, triggers == QueryTriggerInteraction::Collide);
    impl_->World().rayTest(from, to, cb);
    // Nearest first; a collider hit twice (a compound's children) keeps its nearest hit.
    std::stable_sort(cb.hits.begin(), cb.hits.end(),
                     [](auto& a, auto& b) { return a.fraction < b.fraction; });
    std::vector<RaycastHit> out;
    // With A at 0.5, B at 0.2 and A again at 0.3, the sorted list gives B, then A at 0.3; the hit
    // at 0.5 is dropped.
    for (auto& h : cb.hits) {
        bool seen = std::any_of(out.begin(), out.end(), [&](auto& o) { return o.collider == h.collider; });
        if (!seen)
            out.push_back(MakeHit(h.collider, from, to, h.fraction, h.normal));
    }
    return out;
}

std::vector<RaycastHit> PhysicsWorld::FlatRaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                     float maxDistance, std::uint32_t layerMask,
                                                     QueryTriggerInteraction triggers) const {
    std::vector<RaycastHit> out;
    FlatRaycastAll(origin, direction, maxDistance, layerMask, triggers, out);
    return out;
}

// Answers a horizontal ray from the cached plan of static boxes and asks Bullet for the rest, then
// merges both lists. `out` is the caller's, so its storage can be reused from ray to ray.
void PhysicsWorld::FlatRaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                  std::uint32_t layerMask, QueryTriggerInteraction triggers,
                                  std::vector<RaycastHit>& out) const {
    out.clear();
    btVector3 from, to;
    // The height test is exact: the slightest slope takes the general path. Rays that RayEnds
    // refuses go there as well and come back empty.
    if (direction.y != 0.0f || !RayEnds(origin, direction, maxDistance, from, to)) {
        out = RaycastAll(origin, direction, maxDistance, layerMask, triggers);
        return;
    }
    // Logged after the fallback, since RaycastAll makes its own entry and the ray would otherwise
    // be counted twice.
    if (rayLog_)
        rayLog_->push_back({RayQuery::Kind::FlatRaycastAll, origin, direction, maxDistance, layerMask, triggers});
    const bool withTriggers = triggers == QueryTriggerInteraction::Collide;
    impl_->Flush();
    // Fetched after Flush, because building or removing objects makes a plan stale.
    const FlatCaster& caster = impl_->Caster(layerMask, withTriggers);
    const glm::vec3 unit = glm::normalize(direction);
    // Measured between the ends, not taken from maxDistance, so the plan and Bullet share the same
    // cut length.
    const float length = static_cast<float>((to - from).length());
    // The list belongs to the world and is shared by successive rays, so it must be cleared here
    // and its contents last no longer than the next ray.
    std::vector<FlatCaster::Hit>& flat = impl_->FlatScratch();
    flat.clear();
    caster.CastAll(origin, {unit.x, unit.z}, length, flat);
    for (const FlatCaster::Hit& f : flat) {
        RaycastHit h;
        h.collider = f.collider;
        h.point = origin + unit * f.distance;
        // The plan is two-dimensional: its y is the world's z. A plan normal of (0, -1) becomes
        // (0, 0, -1).
        h.normal = {f.normal.x, 0.0f, f.normal.y};
        h.distance = f.distance;
        out.push_back(h);
    }
    // When the plan does not cover everything, Bullet tests what remains. Passing true for
    // `skipFlat` keeps flat shapes from being tested a second time.
    if (!caster.Complete()) {
        AllRay cb(*impl_, layerMask, withTriggers, true);
        impl_->World().rayTest(from, to, cb);
        for (auto& h : cb.hits)
            out.push_back(MakeHit(h.collider, from, to, h.fraction, h.normal));
    }
    // Nearest first; a collider hit twice (a compound's children) keeps its nearest hit. An
    // insertion sort: it is stable, works in place, and ray hit lists are short.
    for (std::size_t i = 1; i < out.size(); ++i)
        for (std::size_t j = i; j > 0 && out[j].distance < out[j - 1].distance; --j)
            std::swap(out[j], out[j - 1]);
    // The first `kept` entries are the distinct colliders so far. `kept` never passes `i`, so no
    // unread hit is overwritten: A at 2, B at 3, A at 5 shrinks to A at 2, B at 3.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < out.size(); ++i)
        if (std::none_of(out.begin(), out.begin() + kept, [&](auto& u) { return u.collider == out[i].collider; }))
            out[kept++] = out[i];
    out.resize(kept);
}

std::optional<RaycastHit> PhysicsWorld::FlatLinecast(const glm::vec3& start, const glm::vec3& end,
                                                     std::uint32_t layerMask,
                                                     QueryTriggerInteraction triggers) const {
    // Exact equality, to match the zero-slope test in FlatRaycastAll.
    if (end.y != start.y)
        return Linecast(start, end, layerMask, triggers);
    // `lineHits_` is a member overwritten by each call, which saves an allocation but means two
    // calls must not overlap, even though the method is const.
    FlatRaycastAll(start, end - start, glm::length(end - start), layerMask, triggers, lineHits_);
    if (lineHits_.empty())
        return std::nullopt;
    // The list is sorted nearest first. The hit is copied out, so a later call cannot change it.
    return lineHits_.front();
}

std::optional<RaycastHit> PhysicsWorld::Linecast(const glm::vec3& start, const glm::vec3& end,
                                                 std::uint32_t layerMask,
                                                 QueryTriggerInteraction triggers) const {
    // From (0, 0, 0) to (3, 0, 4) the ray is 5 long. Equal ends give a zero direction, which
    // Raycast answers with no hit.
    return Raycast(start, end - start, glm::length(end - start), layerMask, triggers);
}

namespace {

// Shared by the overlap and check methods. The shape stays the caller's and need live only for
// this call; the result is in Bullet's order.
std::vector<Collider*> RunOverlap(WorldImpl& impl, btCollisionShape& shape, const btTransform& pose,
                                  std::uint32_t mask, QueryTriggerInteraction triggers, bool firstOnly) {
    impl.Flush();
    // A temporary object that is never added to the world: contactTest takes its shape and pose
    // directly.
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(pose);
    Overlap cb(impl, query, mask, triggers == QueryTriggerInteraction::Collide, firstOnly);
    impl.World().contactTest(&query, cb);
    // A member of a local is not moved on return by itself; without std::move the list would be
    // copied.
    return std::move(cb.found);
}

btBoxShape QueryBox(const glm::vec3& halfExtents) {
    // Negative extents are mirrored, and a flat or zero one gets a small thickness so the box
    // keeps a volume.
    glm::vec3 half = glm::max(glm::abs(halfExtents), glm::vec3(1e-4f));
    btBoxShape box(ToBullet(half));
    // The margin lies inside the box, so it must stay below the smallest half extent. Half extents
    // of (1, 0.02, 1) give 0.01; larger boxes keep 0.04.
    box.setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
    return box;
}

}  // namespace

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius,
                                                   std::uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) const {
    // A zero or negative radius becomes a tiny sphere, which acts as a point probe.
    btSphereShape sphere(std::max(radius, 1e-4f));
    auto found = RunOverlap(*impl_, sphere, btTransform(btQuaternion::getIdentity(), ToBullet(center)),
                            layerMask, triggers, false);
    // Sorting makes the result independent of the order in which Bullet visits its objects.
    return impl_->InRegistrationOrder(std::move(found));
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                const glm::quat& rotation, std::uint32_t layerMask,
                                                QueryTriggerInteraction triggers) const {
    btBoxShape box = QueryBox(halfExtents);
    auto found = RunOverlap(*impl_, box, Convert::ToBullet(center, rotation), layerMask, triggers, false);
    return impl_->InRegistrationOrder(std::move(found));
}

bool PhysicsWorld::CheckBox(const glm::vec3& center, const glm::vec3& halfExtents, const glm::quat& rotation,
                            std::uint32_t layerMask, QueryTriggerInteraction triggers) const {
    btBoxShape box = QueryBox(halfExtents);
    // Stops early and skips the sort, as the order does not matter for a yes-or-no answer.
    return !RunOverlap(*impl_, box, Convert::ToBullet(center, rotation), layerMask, triggers, true).empty();
}

bool PhysicsWorld::CheckSphere(const glm::vec3& center, float radius, std::uint32_t layerMask,
                               QueryTriggerInteraction triggers) const {
    // The same lower limit as in OverlapSphere, so both methods test the same sphere for a given
    // radius.
    btSphereShape sphere(std::max(radius, 1e-4f));
    return !RunOverlap(*impl_, sphere, btTransform(btQuaternion::getIdentity(), ToBullet(center)), layerMask,
                       triggers, true)
                .empty();
}

}  // namespace Engine::Physics
