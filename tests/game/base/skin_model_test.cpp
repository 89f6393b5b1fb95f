/*
 * Puts the real humanoid model on a bot assembled by hand and checks it both alive and dead. The
 * fixture builds the actor's components, gives it a floor to stand on and puts the guard skin on
 * last. The tests then step the scene by 0.02 s at a time and reach the bones, limb bodies and
 * colliders through the worn skin's animator.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/actors/actor.h"
#include "game/actors/actor_holdable_objects_controller.h"
#include "game/actors/actor_visuals.h"
#include "game/actors/actor_skin_changer.h"
#include "game/base/skin_model.h"

namespace {
using namespace Game::Actors;
using Engine::Physics::Collider;
using Engine::Physics::Rigidbody;

// A bot wearing the real humanoid model, standing on a floor.
struct HumanoidBotTest : ::testing::Test {
    Engine::Scene scene;
    // Members initialise in declaration order, so the scene and then the root must stay above the
    // components added to them.
    Engine::GameObject& root = scene.CreateObject("bot");
    Actor& actor = root.AddComponent<Actor>();
    Rigidbody& body = root.AddComponent<Rigidbody>();
    Engine::Physics::BoxCollider& box =
        root.AddComponent<Engine::Physics::BoxCollider>(glm::vec3(0.5f, 1.8f, 0.5f));
    ActorSkinChanger& skins = root.AddComponent<ActorSkinChanger>();
    ActorHoldableObjectsController& hands = root.AddComponent<ActorHoldableObjectsController>();
    ActorVisuals& visuals = root.AddComponent<ActorVisuals>();
    ActorSkinData guard;

    void SetUp() override {
        scene.GetOrAddSystem<Engine::Physics::PhysicsWorld>();
        Engine::GameObject& floor = scene.CreateObject("floor");
        // The slab is 1 unit thick, so a centre at -0.5 puts its top at y = 0.
        floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<Engine::Physics::BoxCollider>(glm::vec3(20.0f, 1.0f, 20.0f));

        // A height of 1.8 centred at 0.9 spans 0 to 1.8, which puts the root's origin at the feet:
        // a standing bot reads y = 0.
        box.SetCenter({0.0f, 0.9f, 0.0f});
        body.SetFreezeRotation(true);
        visuals.SetBody(body, box);
        guard.Name = "guard";
        guard.NpcSkin = SkinModelPrefab("guard", {});
        skins.SetIsBot(true);
        for (ActorComponent* c : std::initializer_list<ActorComponent*>{&skins, &hands, &visuals})
            c->SetMainBehaviour(&actor);
        hands.SetDropableTemplates(
            {{HoldableObjectType::Phone,
              Engine::Prefab("phone", [](Engine::GameObject& o) { o.AddComponent<HoldableObject>(); })}});
        actor.CollectComponents();
        actor.Init();
        skins.SetSkin(guard);
    }
    std::vector<Rigidbody*> Limbs() {
        // The search starts at the model's animator, not at the root, which carries the bot's own
        // body.
        return skins.CurrentSkin()->Animator->gameObject().GetComponentsInChildren<Rigidbody>();
    }
};

TEST_F(HumanoidBotTest, TheModelIsWiredAndItsRagdollInert) {
    Skin* skin = skins.CurrentSkin();
    ASSERT_NE(skin, nullptr);
    ASSERT_TRUE(skin->Animator);
    EXPECT_EQ(skin->RightHand.Get(),
              skin->Animator->GetBoneTransform(Engine::Anim::HumanBodyBones::RightHand));
    for (Rigidbody* limb : Limbs())
        EXPECT_TRUE(limb->IsKinematic());
    for (Collider* part : skin->Animator->gameObject().GetComponentsInChildren<Collider>())
        EXPECT_FALSE(part->Enabled());

    hands.AddDropable(HoldableObjectType::Phone);
    EXPECT_EQ(hands.CurrentHoldable()->transform().Parent(), skin->RightHand.Get());
    scene.RunFor(0.5f, 0.02f);
    EXPECT_NEAR(root.transform().Position().y, 0.0f, 0.05f) << "the inert ragdoll does not lift the bot";
}

TEST_F(HumanoidBotTest, ADeadBotCollapsesOntoTheFloor) {
    scene.RunFor(0.2f, 0.02f);
    Engine::Transform* head =
        skins.CurrentSkin()->Animator->GetBoneTransform(Engine::Anim::HumanBodyBones::Head);
    ASSERT_NE(head, nullptr);
    // Taken while the bot still stands, as the later check is relative: a head at 1.6 would have
    // to end below 0.8.
    const float standing = head->Position().y;
    // A fixed seed makes any draw from this generator during the collapse repeatable.
    Engine::Random::InitState(3);
    visuals.PlayDeath(true);
    ASSERT_FALSE(Limbs().empty());
    scene.RunFor(4.0f, 0.02f);
    EXPECT_LT(head->Position().y, standing * 0.5f) << "the head came down";
    // The slab reaches from 0 down to -1, so -0.5 leaves room for some sinking, while 4 s of free
    // fall would end far below it.
    EXPECT_GT(head->Position().y, -0.5f) << "the limbs rest on the floor rather than falling through";
}

}  // namespace
