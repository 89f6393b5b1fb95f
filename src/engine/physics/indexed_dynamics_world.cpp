/*
 * Stores each moving body's and constraint's array index on the object when it is added, and on
 * removal checks that index against the array before using it. The last element then fills the gap
 * and has its own index rewritten, so removals change the arrays' order.
 */
#include "engine/physics/indexed_dynamics_world.h"

namespace Engine::Physics {

void IndexedDynamicsWorld::addRigidBody(btRigidBody* body) {
    const int before = m_nonStaticRigidBodies.size();
    btDiscreteDynamicsWorld::addRigidBody(body);
    NoteMovingBody(body, before);
}

void IndexedDynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    const int before = m_nonStaticRigidBodies.size();
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    NoteMovingBody(body, before);
}

// Bullet appends, so a body added to four moving ones is at index 4. A static one gets -1, which
// sends its removal to the search.
void IndexedDynamicsWorld::NoteMovingBody(btRigidBody* body, int sizeBefore) {
    // Static bodies are not in the moving-body array.
    const bool added =
        m_nonStaticRigidBodies.size() == sizeBefore + 1 && m_nonStaticRigidBodies[sizeBefore] == body;
    body->setUserIndex3(added ? sizeBefore : -1);
}

void IndexedDynamicsWorld::removeRigidBody(btRigidBody* body) {
    const int slot = body->getUserIndex3();
    auto& bodies = m_nonStaticRigidBodies;
    if (slot >= 0 && slot < bodies.size() && bodies[slot] == body) {
        const int last = bodies.size() - 1;
        if (slot != last) {
            bodies[slot] = bodies[last];
            bodies[slot]->setUserIndex3(slot);
        }
        bodies.pop_back();
    } else {
        bodies.remove(body);
    }
    body->setUserIndex3(-1);
    // Called on btCollisionWorld because btDiscreteDynamicsWorld's version passes rigid bodies
    // back to removeRigidBody, which would recurse.
    btCollisionWorld::removeCollisionObject(body);
}

void IndexedDynamicsWorld::addConstraint(btTypedConstraint* constraint,
                                         bool disableCollisionsBetweenLinkedBodies) {
    btDiscreteDynamicsWorld::addConstraint(constraint, disableCollisionsBetweenLinkedBodies);
    constraint->setUserConstraintId(m_constraints.size() - 1);
}

void IndexedDynamicsWorld::removeConstraint(btTypedConstraint* constraint) {
    const int slot = constraint->getUserConstraintId();
    auto& constraints = m_constraints;
    if (slot >= 0 && slot < constraints.size() && constraints[slot] == constraint) {
        const int last = constraints.size() - 1;
        if (slot != last) {
            constraints[slot] = constraints[last];
            constraints[slot]->setUserConstraintId(slot);
        }
        constraints.pop_back();
    } else {
        constraints.remove(constraint);
    }
    constraint->setUserConstraintId(-1);
    // Bullet's addConstraint registers the constraint with both bodies when it disables their
    // collisions. Those references must go too, or the bodies would keep pointing at a removed
    // constraint.
    constraint->getRigidBodyA().removeConstraintRef(constraint);
    constraint->getRigidBodyB().removeConstraintRef(constraint);
}

}  // namespace Engine::Physics
