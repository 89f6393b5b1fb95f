/*
 * Checks how an actor takes, drops and removes an object in its hand, and how a held plate passes
 * food on. Small prefabs stand for the phone, the glass and the plate, and a model with one hand
 * gives them a place to hang. Requests go to the hands controller, which makes the object under
 * the current skin's hand; frames then carry the scaling, the fall or the glide forward. The
 * controller forgets an object at once when it is dropped or removed, so the tests keep their own
 * pointer or reference to watch what follows.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/rotation.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "engine/tween/ease.h"
#include "game/actors/actor.h"
#include "game/actors/actor_holdable_objects_controller.h"
#include "game/actors/breakable_glass.h"
#include "game/actors/dinner_plate.h"
#include "game/actors/actor_skin_changer.h"

namespace {
using namespace Game::Actors;
using Engine::Physics::BoxCollider;
using Engine::Physics::Rigidbody;

constexpr float kDt = 0.02f;

// A held object's template: a kinematic body without gravity and a small box.
template <class T>
T& HeldBody(Engine::GameObject& root) {
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    root.AddComponent<BoxCollider>(glm::vec3(0.1f));
    T& holdable = root.AddComponent<T>();
    // Hands the body to the holdable, which later gives it back through Rigidbody(); the drop and
    // plate tests read it there.
    holdable.SetRigidbody(body);
    return holdable;
}

// Maps an object type to the prefab that builds it. The glass differs from the phone by its two
// child looks and the component that swaps them.
DropableTemplatesDictionary Templates() {
    DropableTemplatesDictionary t;
    t[HoldableObjectType::Phone] =
        Engine::Prefab("phone", [](Engine::GameObject& root) { HeldBody<HoldableObject>(root); });
    t[HoldableObjectType::Glass] = Engine::Prefab("glass", [](Engine::GameObject& root) {
        HeldBody<HoldableObject>(root);
        Engine::GameObject& normal = root.scene().CreateObject("normal", &root.transform());
        Engine::GameObject& broken = root.scene().CreateObject("broken", &root.transform());
        // Starts hidden, so before the fall the intact child is the one on show.
        broken.SetActive(false);
        // The body comes from HeldBody, so that call has to run first; otherwise the look-up would
        // give null and be dereferenced here.
        root.AddComponent<BreakableGlass>().Setup(normal, broken, *root.GetComponent<Rigidbody>());
    });
    t[HoldableObjectType::FoodPlate] =
        Engine::Prefab("plate", [](Engine::GameObject& root) { HeldBody<DinnerPlate>(root); });
    return t;
}

Engine::Prefab Model(const std::string& name) {
    return Engine::Prefab(name, [](Engine::GameObject& root) {
        Skin& skin = root.AddComponent<Skin>();
        Engine::GameObject& hand = root.scene().CreateObject("hand", &root.transform());
        // The hand is moved and turned away from the model's root, so an object placed at the root
        // instead of the hand would fail the position or rotation checks.
        hand.transform().SetLocalPosition({0.3f, 1.0f, 0.2f});
        hand.transform().SetLocalRotation(Engine::Euler(0.0f, 30.0f, 10.0f));
        skin.RightHand = &hand.transform();
    });
}

struct HoldableTest : ::testing::Test {
    Engine::Scene scene;
    Engine::GameObject& root = scene.CreateObject("bot");
    Actor& actor = root.AddComponent<Actor>();
    ActorSkinChanger& skins = root.AddComponent<ActorSkinChanger>();
    ActorHoldableObjectsController& hands = root.AddComponent<ActorHoldableObjectsController>();
    ActorSkinData waiter, cook;

    void SetUp() override {
        scene.GetOrAddSystem<Engine::Physics::PhysicsWorld>();
        waiter.Name = "waiter";
        waiter.NpcSkin = Model("waiter");
        cook.Name = "cook";
        cook.NpcSkin = Model("cook");
        skins.SetIsBot(true);
        skins.SetMainBehaviour(&actor);
        hands.SetMainBehaviour(&actor);
        hands.SetDropableTemplates(Templates());
        // Raises the bot by two units, which gives a dropped glass room to fall before it meets
        // the floor.
        root.transform().SetPosition({0.0f, 2.0f, 0.0f});
        actor.CollectComponents();
        actor.Init();
        skins.SetSkin(waiter);
    }
    // Looked up on each call, because a change of skin brings a new model with a new hand. It
    // needs a skin to be set already.
    Engine::Transform& Hand() { return *skins.CurrentSkin()->RightHand; }
    // A floor slab whose top is at y = 0.
    void Floor(int layer) {
        Engine::GameObject& floor = scene.CreateObject("floor");
        floor.SetLayer(layer);
        // The slab is 1 high, so half of it lies above its centre: -0.5 + 0.5 = 0.
        floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<BoxCollider>(glm::vec3(20.0f, 1.0f, 20.0f));
    }
};

TEST_F(HoldableTest, AddedObjectsAppearAtTheHandsOriginAndScaleIn) {
    hands.AddDropable(HoldableObjectType::Glass);
    HoldableObject* glass = hands.CurrentHoldable();
    ASSERT_NE(glass, nullptr);
    EXPECT_NE(glass->GetComponent<BreakableGlass>(), nullptr);
    EXPECT_EQ(glass->transform().Parent(), &Hand());
    EXPECT_EQ(glass->transform().LocalPosition(), glm::vec3(0.0f));
    EXPECT_NEAR(Engine::AngleBetween(glass->transform().Rotation(), Hand().Rotation()), 0.0f, 1e-3f);
    // No frame has run yet, so the object is there and parented but still has no size.
    EXPECT_EQ(glass->transform().LocalScale(), glm::vec3(0.0f));
    // 25 frames of 0.02 s make 0.5 s, half of the one-second growth, so the expected scale is the
    // ease curve at 0.5. The next 25 frames complete it.
    scene.RunFrames(25, kDt);
    EXPECT_NEAR(glass->transform().LocalScale().x, Engine::EvaluateEase(Engine::kDefaultEase, 0.5f), 1e-4f);
    scene.RunFrames(25, kDt);
    EXPECT_EQ(glass->transform().LocalScale(), glm::vec3(1.0f)) << "a fixed second, not the removal time";
}

TEST_F(HoldableTest, OnlyOneObjectIsHeld) {
    hands.AddDropable(HoldableObjectType::FoodPlate);
    HoldableObject* plate = hands.CurrentHoldable();
    // The capture starts after the plate was added, so the error it finds belongs to the second
    // request.
    Engine::LogCapture log;
    hands.AddDropable(HoldableObjectType::Phone);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Already has one"));
    EXPECT_EQ(hands.CurrentHoldable(), plate);
    EXPECT_EQ(Hand().ChildCount(), 1) << "no phone was made";
}

// One landing case: the layer given to the floor and whether the glass should break on it.
struct GlassLanding {
    int floorLayer;
    bool breaks;
};
struct GlassDropTest : HoldableTest, ::testing::WithParamInterface<GlassLanding> {};

TEST_P(GlassDropTest, ADroppedGlassFallsAndBreaksOnlyOnTheGround) {
    Floor(GetParam().floorLayer);
    hands.AddDropable(HoldableObjectType::Glass);
    // 50 frames of 0.02 s let the one-second growth finish, so the glass is at full size when it
    // is let go.
    scene.RunFrames(50, kDt);
    // Fetched before the drop, since the controller returns null afterwards while the glass itself
    // lives on in the scene.
    HoldableObject* glass = hands.CurrentHoldable();
    auto* breakable = glass->GetComponent<BreakableGlass>();
    const glm::vec3 held = glass->transform().Position();
    hands.Drop();
    EXPECT_EQ(hands.CurrentHoldable(), nullptr);
    EXPECT_EQ(glass->transform().Parent(), nullptr);
    EXPECT_NEAR(glm::length(glass->transform().Position() - held), 0.0f, 1e-5f) << "keeps its world pose";
    EXPECT_FALSE(glass->Rigidbody()->IsKinematic());
    EXPECT_TRUE(glass->Rigidbody()->UseGravity());

    scene.RunFor(2.0f, kDt);
    EXPECT_LT(glass->transform().Position().y, 0.5f) << "it fell";
    EXPECT_EQ(breakable->IsBroken(), GetParam().breaks);
    // Exactly one of the two looks is active in either case: the intact one when the glass
    // survives, the broken one when it does not.
    EXPECT_EQ(glass->transform().Find("normal")->gameObject().ActiveSelf(), !GetParam().breaks);
    EXPECT_EQ(glass->transform().Find("broken")->gameObject().ActiveSelf(), GetParam().breaks);
    EXPECT_EQ(glass->GetComponent<Rigidbody>() == nullptr, GetParam().breaks)
        << "a broken glass stops simulating";
}
// Both runs use the same slab and the same fall; the layer is the one thing that differs, so it
// decides whether the glass breaks.
INSTANTIATE_TEST_SUITE_P(Floors, GlassDropTest,
                         ::testing::Values(GlassLanding{Engine::Layers::Ground, true},
                                           GlassLanding{Engine::Layers::Default, false}));

TEST_F(HoldableTest, DropWithNothingHeldDoesNothing) {
    hands.Drop();
    EXPECT_EQ(hands.CurrentHoldable(), nullptr);
}

TEST_F(HoldableTest, RemovedObjectsShrinkAwayAndAreForgottenAtOnce) {
    hands.AddDropable(HoldableObjectType::Phone);
    scene.RunFor(1.0f, kDt);
    // A reference that turns false when the object is destroyed; a raw pointer could not be tested
    // after that.
    Engine::Ref<Engine::GameObject> phone(hands.CurrentHoldable()->gameObject());
    hands.RemoveDropable();
    EXPECT_EQ(hands.CurrentHoldable(), nullptr);
    // 14 frames of 0.02 s make 0.28 s, just short of the 0.3 s shrink, so the phone must still
    // exist with some size left.
    scene.RunFrames(14, kDt);
    ASSERT_TRUE(phone);
    EXPECT_GT(phone->transform().LocalScale().x, 0.0f);
    scene.RunFrames(2, kDt);  // 0.32 s: the 0.3 s shrink is over and the phone is destroyed
    EXPECT_FALSE(phone);

    hands.AddDropable(HoldableObjectType::Glass);
    EXPECT_NE(hands.CurrentHoldable(), nullptr) << "the hand is free again";
}

TEST_F(HoldableTest, RemovingWithNothingHeldIsOnlyAWarning) {
    Engine::LogCapture log;
    hands.RemoveDropable();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "ActorHoldableObjectsController on 'bot': nothing held to remove"));
}

TEST_F(HoldableTest, ChangingSkinTakesTheHeldObjectAlong) {
    hands.AddDropable(HoldableObjectType::FoodPlate);
    // Taken before the change of skin, because the controller no longer knows the plate
    // afterwards.
    Engine::Ref<Engine::GameObject> plate(hands.CurrentHoldable()->gameObject());
    skins.SetSkin(cook);
    EXPECT_EQ(hands.CurrentHoldable(), nullptr);
    // The controller forgets the plate at once, but the object is checked only after a frame has
    // passed.
    scene.Frame(kDt);
    EXPECT_FALSE(plate);
    hands.AddDropable(HoldableObjectType::Phone);
    EXPECT_EQ(hands.CurrentHoldable()->transform().Parent(), &Hand()) << "the new model's hand";
}

TEST_F(HoldableTest, AMissingTemplateIsAClearError) {
    // Replaces the fixture's templates with an empty set, so the look-up for any type fails.
    hands.SetDropableTemplates({});
    // Caught by hand because the exact message is compared: it must name the component, the object
    // and the missing type.
    try {
        hands.AddDropable(HoldableObjectType::Glass);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "ActorHoldableObjectsController on 'bot': no holdable template for Glass");
    }
}

struct PlateTest : HoldableTest {
    DinnerPlate* plate = nullptr;
    Engine::GameObject* food = nullptr;
    Engine::GameObject* receiver = nullptr;
    void SetUp() override {
        HoldableTest::SetUp();
        hands.AddDropable(HoldableObjectType::FoodPlate);
        // The cast gives null if the held object is not a plate; the first plate test asserts this
        // before it uses the pointer.
        plate = dynamic_cast<DinnerPlate*>(hands.CurrentHoldable());
        food = &scene.CreateObject("food");
        food->transform().SetPosition({3.0f, 1.0f, 0.0f});
        Engine::GameObject& bubbles = scene.CreateObject("bubbles", &food->transform());
        bubbles.AddComponent<Engine::Render::ParticleSystem>(
            Engine::Render::ParticleSettings::PoisonBubbles());
        receiver = &scene.CreateObject("receiver");
        receiver->transform().SetPosition({-2.0f, 0.5f, 1.0f});
        // Lets the plate reach full size before food is put under it.
        scene.RunFor(1.0f, kDt);
    }
    // Searches below whatever food points to at the moment, so it follows the switch to a second
    // food object.
    Engine::Render::ParticleSystem& Bubbles() {
        return *food->GetComponentInChildren<Engine::Render::ParticleSystem>();
    }
};

TEST_F(PlateTest, FoodGlidesOntoThePlate) {
    ASSERT_NE(plate, nullptr);
    EXPECT_FALSE(plate->HasFood());
    const glm::vec3 before = food->transform().Position();
    plate->AddFood(food->transform());
    EXPECT_TRUE(plate->HasFood()) << "at once, not at the end of the glide";
    EXPECT_EQ(food->transform().Parent(), &plate->Rigidbody()->transform());
    // The change of parent keeps the world position, so the food does not jump; the glide starts
    // from where it stood.
    EXPECT_NEAR(glm::length(food->transform().Position() - before), 0.0f, 1e-4f);
    scene.RunFor(1.0f, kDt);
    // After one second the food rests at a fixed offset from the plate's body, not at its origin.
    EXPECT_NEAR(glm::length(food->transform().LocalPosition() - glm::vec3(0.025f, -0.017f, -0.047f)), 0.0f,
                1e-5f);
    // glm takes w first, so this is the identity rotation: the food ends up aligned with the
    // plate.
    EXPECT_NEAR(Engine::AngleBetween(food->transform().LocalRotation(), glm::quat(1, 0, 0, 0)), 0.0f, 1e-2f);
}

TEST_F(PlateTest, HandedOverFoodIsEatenUnlessPoisoned) {
    // Both passes use the same plate, so the second one also shows that a plate takes food again
    // after a handover.
    for (bool poisoned : {false, true}) {
        SCOPED_TRACE(poisoned ? "poisoned" : "clean");
        if (poisoned) {
            // The first food is gone by the end of the clean pass, so the second pass needs a new
            // object, and food must point to it before the reference below is taken.
            food = &scene.CreateObject("food2");
            Engine::GameObject& bubbles = scene.CreateObject("bubbles", &food->transform());
            bubbles.AddComponent<Engine::Render::ParticleSystem>(
                Engine::Render::ParticleSettings::PoisonBubbles());
        }
        Engine::Ref<Engine::GameObject> foodRef(*food);
        plate->AddFood(food->transform());
        scene.RunFor(1.0f, kDt);
        if (poisoned) {
            plate->PoisonFood();
            EXPECT_TRUE(Bubbles().IsEmitting());
            EXPECT_TRUE(plate->IsPoisoned());
        }
        plate->RemoveFood(receiver->transform());
        EXPECT_FALSE(plate->HasFood());
        EXPECT_EQ(food->transform().Parent(), &receiver->transform());
        scene.RunFor(1.0f, kDt);
        EXPECT_NEAR(glm::length(food->transform().LocalPosition()), 0.0f, 1e-5f) << "on the target";
        // 1.0 s plus 0.52 s is 1.52 s since the handover, just past the 1.5 s after which clean
        // food is gone.
        scene.RunFor(0.52f, kDt);
        EXPECT_EQ(static_cast<bool>(foodRef), poisoned) << "clean food is eaten away after 1.5 s";
        if (poisoned) {
            // Poisoned food has not even begun to shrink.
            EXPECT_EQ(foodRef->transform().LocalScale(), glm::vec3(1.0f));
        }
    }
}

TEST_F(PlateTest, RemovingFoodFromAnEmptyPlateIsOnlyAWarning) {
    Engine::LogCapture log;
    // The plate is empty here because the fixture creates the food but does not put it on the
    // plate.
    plate->RemoveFood(receiver->transform());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "DinnerPlate 'plate': no food to hand over"));
    EXPECT_FALSE(plate->HasFood());
}

}  // namespace
