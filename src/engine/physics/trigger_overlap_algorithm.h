#pragma once

// A cheap narrow phase for trigger pairs of a capsule and a box. Private to engine/physics.

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

namespace Engine::Physics {

class WorldImpl;

/// Finds whether a capsule and a box overlap, for pairs where one side is a trigger: a trigger
/// only needs to know that the shapes meet, not how deep, so the costly penetration search of
/// the general convex algorithm (a capsule well inside an area's box) is not needed. It writes
/// one contact point while they overlap, as the general algorithm would, so trigger
/// bookkeeping reads it the same way.
class TriggerOverlapAlgorithm : public btActivatingCollisionAlgorithm {
  public:
    TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                            const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                            bool capsuleFirst);
    ~TriggerOverlapAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_)
            manifolds.push_back(manifold_);
    }

    /// Makes this algorithm for capsule-box pairs with a trigger side, and `fallback`'s for
    /// the others (solid pairs need the general algorithm's contacts).
    class CreateFunc : public btCollisionAlgorithmCreateFunc {
      public:
        CreateFunc(const WorldImpl& world, btCollisionAlgorithmCreateFunc* fallback, bool capsuleFirst)
            : world_(world), fallback_(fallback), capsuleFirst_(capsuleFirst) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;

      private:
        const WorldImpl& world_;
        btCollisionAlgorithmCreateFunc* fallback_;
        bool capsuleFirst_;
    };

  private:
    btPersistentManifold* manifold_ = nullptr;
    bool capsuleFirst_;
};

}  // namespace Engine::Physics
