#include "engine/physics/trigger_overlap_algorithm.h"

#include <algorithm>
#include <new>

#include "engine/physics/world_impl.h"

namespace Engine::Physics {
namespace {

// Squared distance from `p` to the box of half extents `h` centred at the origin, and the
// box's nearest point.
btScalar DistanceToBox2(const btVector3& p, const btVector3& h, btVector3& nearest) {
    nearest = btVector3(std::clamp(p.x(), -h.x(), h.x()), std::clamp(p.y(), -h.y(), h.y()),
                        std::clamp(p.z(), -h.z(), h.z()));
    return (p - nearest).length2();
}

}  // namespace

TriggerOverlapAlgorithm::TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                                                 const btCollisionObjectWrapper* body0,
                                                 const btCollisionObjectWrapper* body1, bool capsuleFirst)
    : btActivatingCollisionAlgorithm(ci, body0, body1), capsuleFirst_(capsuleFirst) {
    manifold_ = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
}

TriggerOverlapAlgorithm::~TriggerOverlapAlgorithm() {
    if (manifold_)
        m_dispatcher->releaseManifold(manifold_);
}

void TriggerOverlapAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                               btManifoldResult* result) {
    if (!manifold_)
        return;
    const btCollisionObjectWrapper* capsuleWrap = capsuleFirst_ ? body0 : body1;
    const btCollisionObjectWrapper* boxWrap = capsuleFirst_ ? body1 : body0;
    const auto* capsule = static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
    const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    result->setPersistentManifold(manifold_);
    manifold_->clearManifold();

    // The capsule's core segment in the box's space.
    const btTransform toBox = boxWrap->getWorldTransform().inverse() * capsuleWrap->getWorldTransform();
    btVector3 axis(0, 0, 0);
    axis[capsule->getUpAxis()] = capsule->getHalfHeight();
    const btVector3 a = toBox(-axis), b = toBox(axis);
    const btVector3 h = box->getHalfExtentsWithMargin();
    const btScalar radius = capsule->getRadius();

    // The distance from the box to a point of the segment is convex along it: a golden-section
    // search finds the nearest point to well under a millimetre on a capsule's length.
    auto at = [&](btScalar t) { return a + (b - a) * t; };
    btVector3 nearest;
    btScalar lo = 0, hi = 1;
    constexpr btScalar kGolden = 0.6180339887f;
    btScalar t1 = hi - (hi - lo) * kGolden, t2 = lo + (hi - lo) * kGolden;
    btScalar f1 = DistanceToBox2(at(t1), h, nearest), f2 = DistanceToBox2(at(t2), h, nearest);
    for (int i = 0; i < 24 && f1 > 0 && f2 > 0; ++i) {
        if (f1 < f2) {
            hi = t2, t2 = t1, f2 = f1;
            t1 = hi - (hi - lo) * kGolden;
            f1 = DistanceToBox2(at(t1), h, nearest);
        } else {
            lo = t1, t1 = t2, f1 = f2;
            t2 = lo + (hi - lo) * kGolden;
            f2 = DistanceToBox2(at(t2), h, nearest);
        }
    }
    btScalar best = f1 < f2 ? t1 : t2;
    btScalar bestD2 = std::min(f1, f2);
    for (btScalar end : {btScalar(0), btScalar(1)})
        if (const btScalar d2 = DistanceToBox2(at(end), h, nearest); d2 < bestD2)
            bestD2 = d2, best = end;
    if (bestD2 >= radius * radius)
        return;  // apart: the manifold stays empty

    const btVector3 p = at(best);
    DistanceToBox2(p, h, nearest);
    const btScalar distance = btSqrt(bestD2);
    // Normal from the box towards the capsule; a core point inside the box takes the box's up.
    btVector3 normal = distance > SIMD_EPSILON ? (p - nearest) / distance : btVector3(0, 1, 0);
    const btMatrix3x3& basis = boxWrap->getWorldTransform().getBasis();
    const btVector3 worldNormal = basis * normal;
    const btVector3 onBox = boxWrap->getWorldTransform()(nearest);
    const btScalar depth = distance - radius;  // below zero: overlapping
    // Bullet's convention: the normal on body 1, the point on body 1.
    if (capsuleFirst_)
        result->addContactPoint(worldNormal, onBox, depth);
    else
        result->addContactPoint(-worldNormal, onBox + worldNormal * depth, depth);
}

btCollisionAlgorithm* TriggerOverlapAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    const bool trigger = world_.IsTrigger(*body0->getCollisionObject(), body0->m_index) ||
                         world_.IsTrigger(*body1->getCollisionObject(), body1->m_index);
    if (!trigger)
        return fallback_->CreateCollisionAlgorithm(ci, body0, body1);
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerOverlapAlgorithm));
    return new (memory) TriggerOverlapAlgorithm(ci, body0, body1, capsuleFirst_);
}

}  // namespace Engine::Physics
