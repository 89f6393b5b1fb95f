/*
 * Checks that the player and bot templates carry the described values into the right components
 * and link their parts to the actor, and that a canvas over an actor turns with the camera. The
 * template tests fill a description, build a prefab from it, instantiate that in the fixture's
 * scene and read the parts back. They run no frame, so they see the state right after
 * instantiation. The camera test uses a scene of its own and does run a frame.
 */
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/rotation.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "game/actors/actor.h"
#include "game/actors/actor_interaction_progress_displayer.h"
#include "game/actors/actor_movement.h"
#include "game/actors/look_at_camera.h"
#include "game/bots/actor_ai_controller.h"
#include "game/bots/actor_detection_mesh_controller.h"
#include "game/bots/actor_enemy_neutralizer.h"
#include "game/bots/actor_path_movement.h"
#include "game/bots/bot_template.h"
#include "game/bots/bot_vision.h"
#include "game/bots/emotions_viewer.h"
#include "game/bots/player_template.h"

namespace {

using namespace Game::Actors;

// Every value of a template is distinct, so a value that lands in the wrong field shows.
struct ActorTemplatesTest : ::testing::Test {
    Engine::Scene scene;
    DropableTemplatesDictionary holdables{
        {HoldableObjectType::Glass, Engine::Prefab("Glass", [](Engine::GameObject&) {})}};
    AI::StateDictionary states;
    ActorSkinData naked;
    // The sprites are told apart by address, so one wired to the wrong list or image fails the
    // comparison although their sizes are equal.
    Engine::UI::Sprite ring{"ring", "ring.png", 8, 8};
    Engine::UI::Sprite happy{"happy", "happy.png", 8, 8};
    Engine::UI::Sprite angry{"angry", "angry.png", 8, 8};

    template <class T>
    static T& Part(Engine::GameObject& root) {
        // The parts are spread over child objects, so the lookup covers the whole tree and not
        // just the root.
        T* part = root.GetComponentInChildren<T>();
        EXPECT_NE(part, nullptr);
        return *part;
    }
};

TEST_F(ActorTemplatesTest, ThePlayersValuesReachTheirComponents) {
    PlayerTemplateDesc desc;
    // This and the other numbers in the descriptions are exact in binary, so nothing is lost on
    // the way into the component.
    desc.moveSpeed = 3.25f;
    desc.killDistance = 1.75f;
    desc.nakedSkin = &naked;
    desc.holdables = &holdables;
    desc.progressRing = &ring;
    Engine::GameObject& player = scene.Instantiate(BuildPlayerTemplate(desc));

    EXPECT_FLOAT_EQ(Part<ActorMovement>(player).maxSpeed, 3.25f);
    auto& neutralizer = Part<ActorEnemyNeutralizer>(player);
    EXPECT_FLOAT_EQ(neutralizer._killDistance, 1.75f);
    EXPECT_EQ(neutralizer._nakedSkinData, &naked);
    auto& display = Part<ActorInteractionProgressDisplayer>(player);
    // Has to be fatal, because the next line dereferences the bar.
    ASSERT_NE(display._progressBar.Get(), nullptr);
    EXPECT_EQ(display._progressBar->sprite, &ring);
}

TEST_F(ActorTemplatesTest, TheBotsValuesReachTheirComponents) {
    BotTemplateDesc desc;
    desc.moveSpeed = 2.25f;
    desc.visionRange = 7.5f;
    desc.visionAngle = 75.0f;
    desc.detectionTime = 0.75f;
    desc.coneSteps = 12;
    // An empty dictionary is enough here, as the test compares its address and enters no state.
    desc.states = &states;
    desc.holdables = &holdables;
    desc.happySprites = {&happy};
    desc.angrySprites = {&angry};
    Engine::GameObject& bot = scene.Instantiate(BuildBotTemplate(desc));

    EXPECT_FLOAT_EQ(Part<ActorPathMovement>(bot).moveSpeed, 2.25f);
    auto& vision = Part<BotVision>(bot);
    EXPECT_FLOAT_EQ(vision.detectionRange, 7.5f);
    EXPECT_FLOAT_EQ(vision.detectionAngle, 75.0f);
    EXPECT_FLOAT_EQ(vision.detectionTime, 0.75f);
    EXPECT_EQ(Part<ActorDetectionMeshController>(bot).steps, 12);
    EXPECT_EQ(Part<AI::ActorAIController>(bot).States(), &states);
    auto& emotions = Part<EmotionsViewer>(bot);
    // Comparing whole lists also catches an extra entry or the two moods being swapped.
    EXPECT_EQ(emotions.happySprites, std::vector<const Engine::UI::Sprite*>{&happy});
    EXPECT_EQ(emotions.angrySprites, std::vector<const Engine::UI::Sprite*>{&angry});
}

// Each actor component of a template, wherever it sits below the root, reaches its actor.
TEST_F(ActorTemplatesTest, EveryPartOfBothTemplatesIsLinkedToItsActor) {
    PlayerTemplateDesc player;
    player.holdables = &holdables;
    BotTemplateDesc bot;
    bot.states = &states;
    bot.holdables = &holdables;
    // Both templates go through the same checks in one scene; the trace names the prefab that
    // failed.
    for (const Engine::Prefab& prefab : {BuildPlayerTemplate(player), BuildBotTemplate(bot)}) {
        SCOPED_TRACE(prefab.Name());
        Engine::GameObject& root = scene.Instantiate(prefab);
        auto* actor = root.GetComponent<Actor>();
        ASSERT_NE(actor, nullptr);
        const auto parts = root.GetComponentsInChildren<ActorComponent>();
        // Keeps the loop below from passing on an empty or nearly empty list.
        EXPECT_GE(parts.size(), 5u);
        for (const ActorComponent* part : parts)
            EXPECT_EQ(part->MainBehaviour(), actor);
    }
}

// The agent, and only the agent, stands in a ring of its own on the floor. It hangs from the
// actor's root, not from the skin's model, so a disguise that swaps the model keeps it.
TEST_F(ActorTemplatesTest, OnlyThePlayerHasARingOfItsOwnOutsideItsModel) {
    PlayerTemplateDesc player;
    player.holdables = &holdables;
    BotTemplateDesc bot;
    bot.states = &states;
    bot.holdables = &holdables;
    // Looks at the root's direct children and goes no deeper, so a ring nested inside the model
    // would not count as found.
    auto ringOf = [](Engine::GameObject& root) -> Engine::GameObject* {
        for (int i = 0; i < root.transform().ChildCount(); ++i)
            if (Engine::GameObject& c = root.transform().GetChild(i).gameObject(); c.Name() == "AgentRing")
                return &c;
        return nullptr;
    };
    Engine::GameObject& agent = scene.Instantiate(BuildPlayerTemplate(player));
    Engine::GameObject* ring = ringOf(agent);
    ASSERT_NE(ring, nullptr);
    EXPECT_NE(ring->GetComponent<Engine::Render::MeshRenderer>(), nullptr);
    // The agent is instantiated without being moved, so the world height is compared with a floor
    // at y = 0.
    EXPECT_LT(ring->transform().Position().y, 0.1f) << "on the floor";
    EXPECT_EQ(ringOf(scene.Instantiate(BuildBotTemplate(bot))), nullptr);
}

// A label over an actor turns with the main camera once a frame has run, wherever it stands.
TEST(LookAtCamera, AFacingCanvasTurnsLikeTheMainCamera) {
    Engine::Scene scene;
    Engine::GameObject& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Engine::Render::Camera>();
    camera.transform().SetRotation(Engine::Euler(30.0f, 120.0f, 0.0f));
    Engine::GameObject& actor = scene.CreateObject("Actor");
    // The actor is turned away from the camera, so a label that merely kept its parent's rotation,
    // or copied the camera's into its local one, would fail.
    actor.transform().SetRotation(Engine::Euler(0.0f, -45.0f, 0.0f));
    Engine::GameObject& label = BuildFacingCanvas(actor.transform(), "Label", {0.0f, 2.0f, 0.0f}, 0.01f);
    // The label takes the camera's rotation during a frame, so one has to run before the
    // comparison.
    scene.Frame(0.02f);
    const glm::quat want = camera.transform().Rotation();
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between them, so 1e-5 allows about half a degree.
    EXPECT_NEAR(std::abs(glm::dot(label.transform().Rotation(), want)), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(label.transform().LocalScale().x, 0.01f);
    // The actor stands at the origin, so the label's offset of 2 is also its world height.
    EXPECT_FLOAT_EQ(label.transform().Position().y, 2.0f);
}

}  // namespace
