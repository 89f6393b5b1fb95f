/*
 * Checks how an actor's model goes from inert parts to a falling ragdoll when the actor dies. The
 * fixture builds a bot with its own body and collider, initialises it, dresses it in a small
 * two-limb model and runs one frame, so a test starts from a living actor. Tests then call
 * PlayDeath or Die and read the limbs back from the current skin. The push is random, so its test
 * draws from the shared generator with a fixed seed to learn the expected values.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/actors/actor.h"
#include "game/actors/actor_visuals.h"
#include "game/actors/actor_skin_changer.h"
#include "game/bots/emotions_viewer.h"

namespace {
using namespace Game::Actors;
using Engine::Physics::BoxCollider;
using Engine::Physics::Rigidbody;

// A model whose animator sits below the root, with two ragdoll limbs under it.
Engine::Prefab Model() {
    // The lambda adds the parts under whatever root it is given, so the pointers stored in Skin
    // lead into that same model.
    return Engine::Prefab("guard", [](Engine::GameObject& root) {
        Engine::Scene& scene = root.scene();
        Skin& skin = root.AddComponent<Skin>();
        Engine::GameObject& body = scene.CreateObject("body", &root.transform());
        skin.Animator = body.AddComponent<Engine::Anim::Animator>();
        skin.RightHand = &scene.CreateObject("hand", &body.transform()).transform();
        for (const char* name : {"arm", "leg"}) {
            Engine::GameObject& limb = scene.CreateObject(name, &body.transform());
            limb.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
            limb.AddComponent<Rigidbody>();
            limb.AddComponent<BoxCollider>(glm::vec3(0.1f, 0.4f, 0.1f));
        }
    });
}

struct VisualsTest : ::testing::Test {
    // Members initialise in declaration order: the scene has to precede root, and root the
    // components added to it.
    Engine::Scene scene;
    Engine::GameObject& root = scene.CreateObject("bot");
    Actor& actor = root.AddComponent<Actor>();
    Rigidbody& mainBody = root.AddComponent<Rigidbody>();
    Engine::Physics::CapsuleCollider& mainCollider = root.AddComponent<Engine::Physics::CapsuleCollider>();
    ActorSkinChanger& skins = root.AddComponent<ActorSkinChanger>();
    EmotionsViewer& marker = root.AddComponent<EmotionsViewer>();
    ActorVisuals& visuals = root.AddComponent<ActorVisuals>();
    ActorSkinData guard;

    void SetUp() override {
        scene.GetOrAddSystem<Engine::Physics::PhysicsWorld>();
        Engine::GameObject& markerRoot = scene.CreateObject("marker", &root.transform());
        marker.SetMarker(markerRoot.AddComponent<Engine::UI::CanvasGroup>(),
                         scene.CreateObject("i0", &markerRoot.transform()).AddComponent<Engine::UI::Image>(),
                         scene.CreateObject("i1", &markerRoot.transform()).AddComponent<Engine::UI::Image>());
        visuals.SetBody(mainBody, mainCollider);
        guard.Name = "guard";
        guard.NpcSkin = Model();
        skins.SetIsBot(true);
        // Each component gets its actor before Init runs. The skin goes on after Init, and the
        // limbs come with it.
        for (ActorComponent* c : std::initializer_list<ActorComponent*>{&skins, &marker, &visuals})
            c->SetMainBehaviour(&actor);
        actor.CollectComponents();
        actor.Init();
        skins.SetSkin(guard);
        marker.ShowMarker(nullptr, false);
        scene.Frame(0.02f);
    }
    std::vector<Rigidbody*> Limbs() {
        // The search starts at the skin's object, not at the bot's root, so mainBody is not among
        // the results.
        return skins.CurrentSkin()->gameObject().GetComponentsInChildren<Rigidbody>();
    }
};

TEST_F(VisualsTest, ModelPartsStayInertWhileAlive) {
    // The count is asserted first because the loop below would pass on an empty list.
    ASSERT_EQ(Limbs().size(), 2u);
    for (Rigidbody* limb : Limbs()) {
        EXPECT_TRUE(limb->IsKinematic());
        EXPECT_FALSE(limb->GetComponent<BoxCollider>()->Enabled());
    }
}

TEST_F(VisualsTest, DeathWithAPushTurnsTheModelIntoARagdoll) {
    // The test makes the expected draws itself, then reseeds so that PlayDeath meets the same
    // sequence.
    Engine::Random::InitState(42);
    // x then z drawn for each limb in limb order; the whole body gets the first limb's pair.
    const float x = Engine::Random::Range(-1.5f, 1.5f);
    const float z = Engine::Random::Range(-1.5f, 1.5f);
    // The second limb's pair is dropped but still has to be drawn, so that next is the fifth
    // value: two limbs times two draws, then one more. If PlayDeath drew a single pair, the later
    // comparison would meet the third value instead.
    Engine::Random::Range(-1.5f, 1.5f);
    Engine::Random::Range(-1.5f, 1.5f);
    const float next = Engine::Random::Range(0.0f, 1.0f);
    Engine::Random::InitState(42);
    visuals.PlayDeath(true);
    EXPECT_EQ(Engine::Random::Range(0.0f, 1.0f), next) << "a pair is drawn per limb";

    EXPECT_TRUE(mainBody.IsDestroyed());
    EXPECT_FALSE(mainCollider.Enabled());
    EXPECT_FALSE(marker.IsShown());
    EXPECT_FALSE(skins.CurrentSkin()->Animator->Enabled());
    std::vector<Rigidbody*> limbs = Limbs();
    ASSERT_EQ(limbs.size(), 2u);
    for (std::size_t i = 0; i < limbs.size(); ++i) {
        EXPECT_FALSE(limbs[i]->IsKinematic());
        EXPECT_TRUE(limbs[i]->UseGravity());
        EXPECT_TRUE(limbs[i]->GetComponent<BoxCollider>()->Enabled());
        // Read before any frame has run, so gravity has not yet changed the upward speed of 3.
        const glm::vec3 v = limbs[i]->Velocity();
        EXPECT_NEAR(v.x, x, 1e-4f) << "every limb moves with the body";
        EXPECT_NEAR(v.y, 3.0f, 1e-4f);
        EXPECT_NEAR(v.z, z, 1e-4f);
    }
    scene.Frame(0.02f);
    // Looked up through root, because mainBody refers to the component that was destroyed.
    EXPECT_EQ(root.GetComponent<Rigidbody>(), nullptr) << "the actor's own body is gone";
    scene.RunFor(0.5f, 0.02f);
    EXPECT_LT(limbs[0]->Velocity().y, 3.0f) << "the limbs fall under gravity";
}

TEST_F(VisualsTest, DieLetsTheLimbsFallWithoutAPush) {
    visuals.Die();
    for (Rigidbody* limb : Limbs()) {
        EXPECT_FALSE(limb->IsKinematic());
        EXPECT_EQ(limb->Velocity(), glm::vec3(0.0f));
    }
    // The limb starts at rest, so after 0.3 seconds of gravity it has to be lower than here.
    const float before = Limbs()[0]->transform().Position().y;
    scene.RunFor(0.3f, 0.02f);
    EXPECT_LT(Limbs()[0]->transform().Position().y, before);
}

}  // namespace
