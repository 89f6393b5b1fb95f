/*
 * Forwards the world's settings, counts, fixed step and teardown to the implementation object,
 * which holds the Bullet world. The layer matrix lives in this class, and the implementation is
 * told when it changes.
 */
#include "engine/physics/physics_world.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/bullet_conversions.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/world_impl.h"

namespace Engine::Physics {

GameObject& RaycastHit::gameObject() const {
    return collider->gameObject();
}
GameObject& Collision::gameObject() const {
    return collider->gameObject();
}

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<WorldImpl>(scene, layers_)) {}

// Defined here, where WorldImpl is a complete type, because unique_ptr cannot delete a type that
// is only forward declared.
PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::Gravity() const {
    return Convert::ToGlm(impl_->World().getGravity());
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    impl_->SetGravity(gravity);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    layers_.IgnoreLayerCollision(layerA, layerB, ignore);
    // Runs after the matrix holds the new bits; an out-of-range layer throws above, so this call
    // is then skipped.
    impl_->LayerMatrixChanged();
}

void PhysicsWorld::SyncTransforms() {
    impl_->SyncTransforms();
}

int PhysicsWorld::ColliderCount() const {
    return impl_->ColliderCount();
}
int PhysicsWorld::BodyCount() const {
    return impl_->BodyCount();
}

void PhysicsWorld::OnFixedStep(Scene& scene, float fixedDeltaTime) {
    (void)scene;
    impl_->Step(fixedDeltaTime);
}

void PhysicsWorld::OnSceneTeardown(Scene& scene) {
    (void)scene;
    impl_->Teardown();
}

}  // namespace Engine::Physics
