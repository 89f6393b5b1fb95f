#include "game/bots/player_template.h"

#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/ui/element_description.h"
#include "engine/ui/image.h"
#include "game/actors/actor.h"
#include "game/actors/actor_animator.h"
#include "game/actors/actor_attire_controller.h"
#include "game/actors/actor_door_controller.h"
#include "game/actors/actor_holdable_objects_controller.h"
#include "game/actors/actor_input.h"
#include "game/actors/actor_interactable_highlighter.h"
#include "game/actors/actor_interaction_detector.h"
#include "game/actors/actor_interaction_progress_displayer.h"
#include "game/actors/actor_items_detector.h"
#include "game/actors/actor_movement.h"
#include "game/actors/actor_parts.h"
#include "game/actors/actor_silhouette.h"
#include "game/actors/actor_skin_changer.h"
#include "game/actors/look_at_camera.h"
#include "game/bots/actor_enemy_neutralizer.h"
#include "game/bots/player_area_detector.h"

namespace Game::Actors {
namespace {

using Engine::GameObject;

// The agent's own colour, in no outfit: its ring, and its silhouette behind walls.
constexpr glm::vec3 kAgentBlue{0.35f, 0.85f, 1.0f};

// An upright body on the root, whose capsule meets the areas, pick-ups and doors.
Engine::Physics::Rigidbody& BuildBody(GameObject& root) {
    auto& body = root.AddComponent<Engine::Physics::Rigidbody>();
    body.SetFreezeRotation(true);
    auto& capsule = root.AddComponent<Engine::Physics::CapsuleCollider>();
    capsule.SetCenter({0.0f, 0.9f, 0.0f});
    // Slimmer than a bot's, so that pressed against a bot's back the player is within the
    // kill distance (two bot-sized bodies touch at just over 1 unit).
    capsule.SetRadius(0.35f);
    // Beside the body, so the area volumes' trigger reports reach it.
    root.AddComponent<PlayerAreaDetector>()._sneakTrigger = "sneaking";
    return body;
}

void BuildParts(GameObject& root, Engine::Physics::Rigidbody& body, const PlayerTemplateDesc& desc,
                const Engine::Prefab& smoke) {
    GameObject& parts = root.scene().CreateObject("Components", &root.transform());
    parts.AddComponent<ActorSkinChanger>();
    auto& look = parts.AddComponent<ActorSilhouette>();
    look.color = glm::vec4(kAgentBlue, 0.6f);
    look.inDark = [areas = Engine::Ref<PlayerAreaDetector>(root.GetComponent<PlayerAreaDetector>())] {
        return areas && areas->IsInDarkArea();
    };
    parts.AddComponent<ActorInput>();
    auto& movement = parts.AddComponent<ActorMovement>();
    movement.maxSpeed = desc.moveSpeed;
    movement.rigidbody = Engine::Ref<Engine::Physics::Rigidbody>(&body);
    parts.AddComponent<ActorPlayerInput>();
    parts.AddComponent<ActorAnimator>();
    parts.AddComponent<ActorHoldableObjectsController>().SetDropableTemplates(*desc.holdables);
    auto& neutralizer = parts.AddComponent<ActorEnemyNeutralizer>();
    neutralizer._killDistance = desc.killDistance;
    neutralizer._nakedSkinData = desc.nakedSkin;
    neutralizer._effectParticle = smoke;
    parts.AddComponent<ActorAttireController>();
    // On the body's object, where the capsule's overlaps and contacts with pick-ups and
    // doors are reported.
    root.AddComponent<ActorItemsDetector>();
    root.AddComponent<ActorDoorController>();
}

// The interaction range: a trigger sphere on a kinematic body of its own, so that its
// overlaps reach the detector and not the listeners of the player's body.
GameObject& BuildInteractionRange(GameObject& root) {
    GameObject& range = root.scene().CreateObject("InteractionRange", &root.transform());
    range.SetLayer(Engine::Layers::IgnoreRaycast);
    auto& rangeBody = range.AddComponent<Engine::Physics::Rigidbody>();
    rangeBody.SetIsKinematic(true);
    rangeBody.SetUseGravity(false);
    range.AddComponent<Engine::Physics::SphereCollider>(1.5f).SetIsTrigger(true);
    range.AddComponent<ActorInteractionDetector>()._interactionTimer = 2.0f;
    return range;
}

// The progress ring: a camera-facing world-space canvas that the displayer moves to the prop
// in reach and fills as the interaction goes on.
void BuildProgressRing(GameObject& root, GameObject& range, const Engine::UI::Sprite* ring) {
    GameObject& ringCanvas =
        BuildFacingCanvas(root.transform(), "InteractionCanvas", glm::vec3(0.0f), 0.008f);
    Engine::UI::ElementDescription holder;
    holder.name = "ProgressHolder";
    Engine::UI::ElementDescription bar;
    bar.name = "ProgressRing";
    bar.size = {90.0f, 90.0f};
    bar.image = Engine::UI::ImageDescription{glm::vec4(1.0f, 0.85f, 0.4f, 1.0f), "",
                                             Engine::UI::FillMethod::Radial360, 0.0f, false};
    holder.children.push_back(bar);
    GameObject& holderObject = Engine::UI::BuildElement(root.scene(), ringCanvas.transform(), holder);
    auto* ringImage = holderObject.transform().GetChild(0).gameObject().GetComponent<Engine::UI::Image>();
    ringImage->sprite = ring;
    auto& display = range.AddComponent<ActorInteractionProgressDisplayer>();
    display._progressBar = Engine::Ref<Engine::UI::Image>(ringImage);
    display._progressBarTransform = Engine::Ref<Engine::Transform>(&ringCanvas.transform());
}

// A ring on the floor around the agent's feet, in a colour no outfit has: in a borrowed
// uniform the agent looks like the guards, and the ring still says which one is the player.
void BuildAgentRing(GameObject& root, const std::shared_ptr<const Engine::Render::Mesh>& mesh,
                    const std::shared_ptr<Engine::Render::Material>& material) {
    GameObject& ring = root.scene().CreateObject("AgentRing", &root.transform());
    ring.transform().SetLocalPosition({0.0f, 0.02f, 0.0f});
    ring.AddComponent<Engine::Render::MeshRenderer>(mesh, material);
}

}  // namespace

Engine::Prefab BuildPlayerTemplate(const PlayerTemplateDesc& desc) {
    // The puff a taken-out bot vanishes in.
    const Engine::Prefab smoke("Smoke", [](GameObject& root) {
        Engine::Render::ParticleSettings puff = Engine::Render::ParticleSettings::SmokePuff();
        puff.playOnAwake = true;
        root.AddComponent<Engine::Render::ParticleSystem>(puff);
    });
    std::shared_ptr<const Engine::Render::Mesh> ringMesh = Engine::Render::Primitives::Ring(0.42f, 0.52f, 32);
    auto ringMaterial = Engine::Render::Material::Create("Engine/Unlit");
    ringMaterial->SetColor(glm::vec4(kAgentBlue, 0.85f));
    ringMaterial->transparent = true;
    return Engine::Prefab("Player", [desc, smoke, ringMesh, ringMaterial](GameObject& root) {
        root.SetLayer(Engine::Layers::Player);
        auto& actor = root.AddComponent<Actor>();
        Engine::Physics::Rigidbody& body = BuildBody(root);
        BuildParts(root, body, desc, smoke);
        BuildAgentRing(root, ringMesh, ringMaterial);
        GameObject& range = BuildInteractionRange(root);
        BuildProgressRing(root, range, desc.progressRing);
        // The prop in use is outlined (drawn by the app's outline effect where there is a screen).
        range.AddComponent<ActorInteractableHighlighter>();
        LinkActorParts(actor);
    });
}

}  // namespace Game::Actors
