#pragma once

// A Bullet dynamics world whose removals take constant time. Private to engine/physics.

#include <btBulletDynamicsCommon.h>

namespace Engine::Physics {

/// btDiscreteDynamicsWorld finds a removed body in its moving-body array, and a removed
/// constraint in its constraint array, by a linear search: tearing down a level took time
/// quadratic in its bodies and joints. This world keeps each one's place in those arrays (a
/// body's in its user index 3, a constraint's in its user constraint id) and removes by
/// swapping the last one into the gap. A place that does not match falls back to the search.
/// Collision objects need nothing: Bullet keeps their place in its object array itself.
class IndexedDynamicsWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;
    void addConstraint(btTypedConstraint* constraint, bool disableCollisionsBetweenLinkedBodies) override;
    void removeConstraint(btTypedConstraint* constraint) override;

  private:
    void NoteMovingBody(btRigidBody* body, int sizeBefore);
};

}  // namespace Engine::Physics
