#include "game/bots/bot_template.h"

#include <memory>

#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/nav/path_agent.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/element_description.h"
#include "engine/ui/image.h"
#include "game/actors/actor.h"
#include "game/actors/actor_animator.h"
#include "game/actors/actor_holdable_objects_controller.h"
#include "game/actors/actor_parts.h"
#include "game/actors/actor_silhouette.h"
#include "game/actors/actor_skin_changer.h"
#include "game/actors/actor_visuals.h"
#include "game/actors/look_at_camera.h"
#include "game/bots/actor_ai_controller.h"
#include "game/bots/actor_detection_mesh_controller.h"
#include "game/bots/actor_path_movement.h"
#include "game/bots/actor_simple_area_detector.h"
#include "game/bots/bot_vision.h"
#include "game/bots/emotions_viewer.h"

namespace Game::Actors {
namespace {

using Engine::GameObject;
using MaterialPtr = std::shared_ptr<Engine::Render::Material>;

// The materials every bot's view cone shares: the fan and its edge, unlit and translucent;
// each cone's mesh carries its own tint.
struct ConeMaterials {
    MaterialPtr fan;
    MaterialPtr edge;
};

ConeMaterials MakeConeMaterials() {
    MaterialPtr fan = Engine::Render::Material::Create("Engine/Unlit");
    fan->transparent = true;
    fan->doubleSided = true;
    fan->renderQueueOffset = 10;  // over the floor patches of the areas
    auto edge = std::make_shared<Engine::Render::Material>(*fan);
    edge->renderQueueOffset = 11;
    return {fan, edge};
}

// The parts' object with everything that moves and shows the bot, and its body and capsule
// on the root. Returns the parts' object.
GameObject& BuildBodyAndParts(GameObject& root, const BotTemplateDesc& desc) {
    auto& body = root.AddComponent<Engine::Physics::Rigidbody>();
    body.SetIsKinematic(true);
    auto& capsule = root.AddComponent<Engine::Physics::CapsuleCollider>();
    capsule.SetCenter({0.0f, 0.9f, 0.0f});
    // Beside the body, so the area volumes' trigger reports reach it.
    auto& areas = root.AddComponent<ActorSimpleAreaDetector>();
    GameObject& parts = root.scene().CreateObject("Components", &root.transform());
    // Behind a wall a bot shows faintly, in a muted colour that never competes with the agent's.
    auto& look = parts.AddComponent<ActorSilhouette>();
    look.color = {0.95f, 0.62f, 0.5f, 0.38f};
    look.inDark = [areas = Engine::Ref<ActorSimpleAreaDetector>(&areas)] {
        return areas && areas->InDarkArea();
    };
    parts.AddComponent<ActorSkinChanger>().SetIsBot(true);
    parts.AddComponent<AI::ActorAIController>().SetStates(desc.states);
    auto& walk = parts.AddComponent<ActorPathMovement>();
    walk.agent = Engine::Ref<Engine::Nav::PathAgent>(&root.AddComponent<Engine::Nav::PathAgent>());
    walk.nextWaypointDistance = 0.3f;
    walk.chaseRecalculateDistance = 1.0f;
    walk.moveSpeed = desc.moveSpeed;
    parts.AddComponent<ActorAnimator>();
    parts.AddComponent<ActorHoldableObjectsController>().SetDropableTemplates(*desc.holdables);
    parts.AddComponent<ActorVisuals>().SetBody(body, capsule);
    return parts;
}

// The mood marker: a small camera-facing canvas above the head with two emotion images that
// the viewer on the parts' object cross-fades.
void BuildMoodMarker(GameObject& root, GameObject& parts, const BotTemplateDesc& desc) {
    GameObject& markerCanvas =
        BuildFacingCanvas(root.transform(), "MarkerCanvas", {0.0f, 2.4f, 0.0f}, 0.006f);
    Engine::UI::ElementDescription marker;
    marker.name = "Marker";
    marker.size = {100.0f, 100.0f};
    marker.canvasGroup = Engine::UI::CanvasGroupDescription{};
    for (const char* name : {"Emotion0", "Emotion1"}) {
        Engine::UI::ElementDescription image;
        image.name = name;
        image.size = {90.0f, 90.0f};
        image.image = Engine::UI::ImageDescription{};
        marker.children.push_back(image);
    }
    GameObject& markerRoot = Engine::UI::BuildElement(root.scene(), markerCanvas.transform(), marker);
    auto& emotions = parts.AddComponent<EmotionsViewer>();
    emotions.SetMarker(*markerRoot.GetComponent<Engine::UI::CanvasGroup>(),
                       *markerRoot.transform().GetChild(0).gameObject().GetComponent<Engine::UI::Image>(),
                       *markerRoot.transform().GetChild(1).gameObject().GetComponent<Engine::UI::Image>());
    emotions.happySprites = desc.happySprites;
    emotions.angrySprites = desc.angrySprites;
}

void BuildVision(GameObject& parts, const BotTemplateDesc& desc, const ConeMaterials& materials) {
    auto& vision = parts.AddComponent<BotVision>();
    vision.detectionRange = desc.visionRange;
    vision.detectionAngle = desc.visionAngle;
    vision.detectionTime = desc.detectionTime;
    // The view cone lies in the space of the parts' object, which the controller rebuilds it in.
    Engine::Scene& scene = parts.scene();
    GameObject& cone = scene.CreateObject("FovMesh", &parts.transform());
    GameObject& coneEdge = scene.CreateObject("FovEdge", &cone.transform());
    auto& cones = parts.AddComponent<ActorDetectionMeshController>();
    cones.steps = desc.coneSteps;
    cones.meshFilter = Engine::Ref<Engine::Render::MeshRenderer>(
        &cone.AddComponent<Engine::Render::MeshRenderer>(nullptr, materials.fan));
    cones.edgeFilter = Engine::Ref<Engine::Render::MeshRenderer>(
        &coneEdge.AddComponent<Engine::Render::MeshRenderer>(nullptr, materials.edge));
}

}  // namespace

Engine::Prefab BuildBotTemplate(const BotTemplateDesc& desc) {
    const ConeMaterials materials = MakeConeMaterials();
    return Engine::Prefab("Bot", [desc, materials](GameObject& root) {
        root.SetLayer(Engine::Layers::Enemy);
        auto& actor = root.AddComponent<Actor>();
        GameObject& parts = BuildBodyAndParts(root, desc);
        BuildMoodMarker(root, parts, desc);
        BuildVision(parts, desc, materials);
        LinkActorParts(actor);
    });
}

}  // namespace Game::Actors
