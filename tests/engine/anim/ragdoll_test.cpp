/*
 * Drops a humanoid onto a floor under the physics simulation. The limbs are built with bodies and
 * colliders that stay passive while the Animator is in charge, and Die hands control to physics.
 * One test checks the passive state, the other that the fallen body comes to rest on the floor
 * with its joints held together.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/humanoid_builder.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace {

using namespace Engine;
using namespace Engine::Anim;
using B = HumanBodyBones;

struct Fallen {
    Scene scene;
    GameObject* model = nullptr;
    Animator* animator = nullptr;
    Fallen() {
        auto& floor = scene.CreateObject("Floor");
        // The box is 1 high, so centring it at -0.5 puts its top at y = 0, the level the height
        // checks refer to.
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<Physics::BoxCollider>(glm::vec3(20, 1, 20));
        model = &HumanoidBuilder::Build(scene, {});
        // A small gap keeps the model from starting in contact with the floor.
        model->transform().SetPosition({0, 0.05f, 0});
        animator = model->GetComponent<Animator>();
    }
    // What death visuals do: animation off, limbs dynamic with gravity, colliders on.
    void Die() {
        // Animation has to stop, or it would go on posing the same bones that physics is meant to
        // move.
        animator->SetEnabled(false);
        for (auto* body : model->GetComponentsInChildren<Physics::Rigidbody>()) {
            body->SetIsKinematic(false);
            body->SetUseGravity(true);
        }
        // Without colliders the limbs would fall through the floor.
        for (auto* c : model->GetComponentsInChildren<Physics::Collider>())
            c->SetEnabled(true);
    }
    glm::vec3 Joint(B b) { return animator->GetBoneTransform(b)->Position(); }
};

TEST(Ragdoll, LimbsStartInert) {
    Fallen f;
    auto bodies = f.model->GetComponentsInChildren<Physics::Rigidbody>();
    EXPECT_EQ(bodies.size(), 11u);  // hips, spine, head, two segments per limb
    for (auto* b : bodies) {
        EXPECT_TRUE(b->IsKinematic());
        EXPECT_FALSE(b->UseGravity());
    }
    for (auto* c : f.model->GetComponentsInChildren<Physics::Collider>())
        EXPECT_FALSE(c->Enabled());
    // Measured before the run, as a reference. The animator is still enabled here, so the later
    // comparison allows 0.05 for movement of the pose.
    const float hips = f.Joint(B::Hips).y;
    f.scene.RunFor(1.0f, 1.0f / 60.0f);
    EXPECT_NEAR(f.Joint(B::Hips).y, hips, 0.05f) << "an inert ragdoll does not fall";
}

TEST(Ragdoll, ADeadHumanoidFallsAsOneConnectedBody) {
    Fallen f;
    // Joint distances are recorded while the body stands, as physics may change them afterwards.
    // They show whether the limbs stay attached.
    const float upperToLowerArm = glm::distance(f.Joint(B::RightUpperArm), f.Joint(B::RightLowerArm));
    const float hipsToThigh = glm::distance(f.Joint(B::Hips), f.Joint(B::LeftUpperLeg));
    const float standingHead = f.Joint(B::Head).y;
    f.Die();
    // Three seconds give the body time to fall and settle before it is measured.
    f.scene.RunFor(3.0f, 1.0f / 60.0f);
    EXPECT_LT(f.Joint(B::Head).y, standingHead - 0.6f) << "the body has fallen";
    // The hips may sink slightly, by less than 0.1, but a body that missed the floor would be far
    // lower after 3 s.
    EXPECT_GT(f.Joint(B::Hips).y, -0.1f) << "and lies on the floor, not below it";
    // One pair lies within an arm and the other joins a leg to the hips. Each may stretch or
    // shrink by at most 0.06, the play allowed to the joints.
    EXPECT_NEAR(glm::distance(f.Joint(B::RightUpperArm), f.Joint(B::RightLowerArm)), upperToLowerArm, 0.06f);
    EXPECT_NEAR(glm::distance(f.Joint(B::Hips), f.Joint(B::LeftUpperLeg)), hipsToThigh, 0.06f);
}

}  // namespace
