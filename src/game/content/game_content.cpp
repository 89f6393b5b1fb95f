#include "game/content/game_content.h"

#include <stdexcept>

#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/nav/path_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitives.h"
#include "engine/ui/canvas.h"
#include "engine/ui/element_description.h"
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
#include "game/actors/actor_visuals.h"
#include "game/bots/actor_ai_controller.h"
#include "game/bots/actor_detection_mesh_controller.h"
#include "game/bots/actor_enemy_neutralizer.h"
#include "game/bots/actor_path_movement.h"
#include "game/bots/actor_simple_area_detector.h"
#include "game/bots/bot_vision.h"
#include "game/actors/actor_skin_changer.h"
#include "game/bots/emotions_viewer.h"
#include "game/bots/player_area_detector.h"
#include "game/base/skin_model.h"
#include "game/content/attire_models.h"
#include "game/content/level_builder.h"
#include "game/flow/look_at_camera.h"
#include "windowed_ui/transitions/default_value.h"
#include "windowed_ui/transitions/tween_transition.h"

namespace Game::Content {
namespace {

using Engine::GameObject;

Engine::Anim::HumanoidLook LookOf(const SkinDesc& s) {
    Engine::Anim::HumanoidLook look;
    look.shirt = s.bodyColor;
    look.skin = s.headColor;
    look.pants = s.legColor;
    look.height = 1.8f * s.height;
    look.girth = s.width;
    return look;
}

// Every actor component below the actor's root, linked to it, in hierarchy order.
void CollectParts(Actors::Actor& actor) {
    actor.CollectComponents();
    for (auto& c : actor.AuthoredComponents())
        if (c)
            c->SetMainBehaviour(&actor);
}

}  // namespace

std::unique_ptr<GameContent> GameContent::Load(const std::filesystem::path& catalogFile) {
    ContentSet set = ContentLoader::Load(catalogFile);
    ContentProblems problems;
    ContentLoader::CheckSet(set, problems);
    if (!problems.Empty())
        throw ContentError(problems);
    return std::make_unique<GameContent>(std::move(set));
}

GameContent::GameContent(ContentSet set) : set_(std::move(set)) {
    const std::filesystem::path sprites = std::filesystem::path(set_.catalog.file).parent_path() / "sprites";
    if (std::filesystem::is_directory(sprites))
        sprites_.LoadFolder(sprites);
    BuildSkins();
    BuildAttire();
    BuildHoldables();
    BuildStates();
    BuildTransitions();
    LevelBuilder builder([this](const std::string& name) { return FindSkin(name); },
                         [this](const std::string& name) { return FindAttire(name); });
    for (const LevelDesc& level : set_.levels)
        levels_.push_back(builder.Make(level));
    BuildTemplates();
}

void GameContent::BuildSkins() {
    for (const SkinDesc& s : set_.catalog.skins) {
        auto skin = std::make_unique<Actors::ActorSkinData>();
        skin->Name = s.name;
        skin->NpcSkin = Actors::SkinModelPrefab(s.name + " (bot)", LookOf(s));
        skin->PlayerSkin = Actors::SkinModelPrefab(s.name + " (player)", LookOf(s));
        skins_.push_back(std::move(skin));
    }
    for (std::size_t i = 0; i < set_.catalog.skins.size(); ++i)
        for (const std::string& other : set_.catalog.skins[i].includesPermissionsFrom)
            if (const Actors::ActorSkinData* o = FindSkin(other))
                skins_[i]->IncludesPremissionsFrom.push_back(o);
}

void GameContent::BuildAttire() {
    for (const AttireDesc& a : set_.catalog.attire)
        attire_.push_back(MakeAttire(a));
}

void GameContent::BuildHoldables() {
    for (const HoldableDesc& h : set_.catalog.holdables)
        if (const auto type = Actors::ParseHoldableObjectType(h.type); type && h.build)
            holdables_[*type] = h.build();
}

void GameContent::BuildStates() {
    for (const StateDesc& s : set_.catalog.bot.states)
        if (s.build)
            botStates_.Add(s.name, s.build());
}

void GameContent::BuildTransitions() {
    using namespace WindowedUI::Transitions;
    for (const TransitionDesc& t : set_.catalog.ui.transitions) {
        auto transition = std::make_unique<TweenTransition>();
        if (t.holds != TransitionHold::None)
            transition->AddDefault<DefaultWindowState>().State = t.holds == TransitionHold::Open;
        for (const TransitionElementBuilder& step : t.steps)
            if (step)
                step(*transition, t.holds);
        transitions_[t.name] = std::move(transition);
    }
}

void GameContent::BuildTemplates() {
    const PlayerTuning player = set_.catalog.player;
    const Actors::DropableTemplatesDictionary* holdables = &holdables_;
    const Engine::UI::Sprite* ring = sprites_.Find("ring");
    const Actors::ActorSkinData* naked = player.nakedSkin.empty() ? nullptr : FindSkin(player.nakedSkin);
    const Engine::Prefab smoke("Smoke", [](GameObject& root) {
        Engine::Render::ParticleSettings puff = Engine::Render::ParticleSettings::SmokePuff();
        puff.playOnAwake = true;
        root.AddComponent<Engine::Render::ParticleSystem>(puff);
    });
    playerTemplate_ = Engine::Prefab("Player", [player, holdables, ring, naked, smoke](GameObject& root) {
        Engine::Scene& scene = root.scene();
        root.SetLayer(Engine::Layers::Player);
        auto& actor = root.AddComponent<Actors::Actor>();
        auto& body = root.AddComponent<Engine::Physics::Rigidbody>();
        body.SetFreezeRotation(true);
        auto& capsule = root.AddComponent<Engine::Physics::CapsuleCollider>();
        capsule.SetCenter({0.0f, 0.9f, 0.0f});
        // Slimmer than a bot's, so that pressed against a bot's back the player is within the
        // kill distance (two bot-sized bodies touch at just over 1 unit).
        capsule.SetRadius(0.35f);
        // Beside the body, so the area volumes' trigger reports reach it.
        root.AddComponent<Actors::PlayerAreaDetector>()._sneakTrigger = "sneaking";
        GameObject& parts = scene.CreateObject("Components", &root.transform());
        parts.AddComponent<Actors::ActorSkinChanger>();
        parts.AddComponent<Actors::ActorInput>();
        auto& movement = parts.AddComponent<Actors::ActorMovement>();
        movement.maxSpeed = player.moveSpeed;
        movement.rigidbody = Engine::Ref<Engine::Physics::Rigidbody>(&body);
        parts.AddComponent<Actors::ActorPlayerInput>();
        parts.AddComponent<Actors::ActorAnimator>();
        parts.AddComponent<Actors::ActorHoldableObjectsController>().SetDropableTemplates(*holdables);
        auto& neutralizer = parts.AddComponent<Actors::ActorEnemyNeutralizer>();
        neutralizer._killDistance = player.killDistance;
        neutralizer._nakedSkinData = naked;
        neutralizer._effectParticle = smoke;
        parts.AddComponent<Actors::ActorAttireController>();
        // On the body's object, where the capsule's overlaps and contacts with pick-ups and
        // doors are reported.
        root.AddComponent<Actors::ActorItemsDetector>();
        root.AddComponent<Actors::ActorDoorController>();

        // The interaction range: a trigger sphere on a kinematic body of its own, so that its
        // overlaps reach the detector and not the listeners of the player's body.
        GameObject& range = scene.CreateObject("InteractionRange", &root.transform());
        range.SetLayer(Engine::Layers::IgnoreRaycast);
        auto& rangeBody = range.AddComponent<Engine::Physics::Rigidbody>();
        rangeBody.SetIsKinematic(true);
        rangeBody.SetUseGravity(false);
        range.AddComponent<Engine::Physics::SphereCollider>(1.5f).SetIsTrigger(true);
        auto& detector = range.AddComponent<Actors::ActorInteractionDetector>();
        detector._interactionTimer = 2.0f;
        // The progress ring: a camera-facing world-space canvas moved to the prop in reach.
        GameObject& ringCanvas = scene.CreateObject("InteractionCanvas", &root.transform());
        ringCanvas.transform().SetLocalScale(glm::vec3(0.008f));
        auto& canvas = ringCanvas.AddComponent<Engine::UI::Canvas>();
        canvas.renderMode = Engine::UI::RenderMode::WorldSpace;
        canvas.worldSize = {100.0f, 100.0f};
        ringCanvas.AddComponent<Managers::LookAtCamera>().uiObject =
            Engine::Ref<Engine::Transform>(&ringCanvas.transform());
        Engine::UI::ElementDescription holder;
        holder.name = "ProgressHolder";
        Engine::UI::ElementDescription bar;
        bar.name = "ProgressRing";
        bar.size = {90.0f, 90.0f};
        bar.image = Engine::UI::ImageDescription{glm::vec4(1.0f, 0.85f, 0.4f, 1.0f), "",
                                                 Engine::UI::FillMethod::Radial360, 0.0f, false};
        holder.children.push_back(bar);
        GameObject& holderObject = Engine::UI::BuildElement(scene, ringCanvas.transform(), holder);
        auto* ringImage = holderObject.transform().GetChild(0).gameObject().GetComponent<Engine::UI::Image>();
        ringImage->sprite = ring;
        auto& display = range.AddComponent<Actors::ActorInteractionProgressDisplayer>();
        display._progressBar = Engine::Ref<Engine::UI::Image>(ringImage);
        display._progressBarTransform = Engine::Ref<Engine::Transform>(&ringCanvas.transform());
        // The prop in use is outlined (drawn by the app's outline effect where there is a screen).
        range.AddComponent<Actors::ActorInteractableHighlighter>();
        CollectParts(actor);
    });
    const Actors::AI::StateDictionary* states = &botStates_;
    std::vector<const Engine::UI::Sprite*> happy, angry;
    if (auto* s = sprites_.Find("emotion_happy"))
        happy.push_back(s);
    if (auto* s = sprites_.Find("emotion_angry"))
        angry.push_back(s);
    struct BotValues {
        float moveSpeed, visionRange, visionAngle, detectionTime;
        int coneSteps;
    };
    const BotValues bot{set_.catalog.bot.moveSpeed, set_.catalog.bot.visionRange, set_.catalog.bot.visionAngle,
                        set_.catalog.bot.detectionTime, set_.catalog.bot.coneSteps};
    // The view cones share two unlit translucent materials; each cone's mesh carries its own tint.
    auto coneMaterial = Engine::Render::Material::Create("Engine/Unlit");
    coneMaterial->transparent = true;
    coneMaterial->doubleSided = true;
    coneMaterial->renderQueueOffset = 10;  // over the floor patches of the areas
    auto coneEdgeMaterial = std::make_shared<Engine::Render::Material>(*coneMaterial);
    coneEdgeMaterial->renderQueueOffset = 11;
    botTemplate_ = Engine::Prefab("Bot", [states, holdables, happy, angry, bot, coneMaterial,
                                          coneEdgeMaterial](GameObject& root) {
        Engine::Scene& scene = root.scene();
        root.SetLayer(Engine::Layers::Enemy);
        auto& actor = root.AddComponent<Actors::Actor>();
        auto& body = root.AddComponent<Engine::Physics::Rigidbody>();
        body.SetIsKinematic(true);
        auto& capsule = root.AddComponent<Engine::Physics::CapsuleCollider>();
        capsule.SetCenter({0.0f, 0.9f, 0.0f});
        // Beside the body, so the area volumes' trigger reports reach it.
        root.AddComponent<Actors::ActorSimpleAreaDetector>();
        GameObject& parts = scene.CreateObject("Components", &root.transform());
        parts.AddComponent<Actors::ActorSkinChanger>().SetIsBot(true);
        parts.AddComponent<Actors::AI::ActorAIController>().SetStates(states);
        auto& walk = parts.AddComponent<Actors::ActorPathMovement>();
        walk.agent = Engine::Ref<Engine::Nav::PathAgent>(&root.AddComponent<Engine::Nav::PathAgent>());
        walk.nextWaypointDistance = 0.3f;
        walk.chaseRecalculateDistance = 1.0f;
        walk.moveSpeed = bot.moveSpeed;
        parts.AddComponent<Actors::ActorAnimator>();
        parts.AddComponent<Actors::ActorHoldableObjectsController>().SetDropableTemplates(*holdables);
        parts.AddComponent<Actors::ActorVisuals>().SetBody(body, capsule);

        // The mood marker: a small world-space canvas above the head that faces the camera.
        GameObject& markerCanvas = scene.CreateObject("MarkerCanvas", &root.transform());
        markerCanvas.transform().SetLocalPosition({0.0f, 2.4f, 0.0f});
        markerCanvas.transform().SetLocalScale(glm::vec3(0.006f));
        auto& canvas = markerCanvas.AddComponent<Engine::UI::Canvas>();
        canvas.renderMode = Engine::UI::RenderMode::WorldSpace;
        canvas.worldSize = {100.0f, 100.0f};
        markerCanvas.AddComponent<Managers::LookAtCamera>().uiObject =
            Engine::Ref<Engine::Transform>(&markerCanvas.transform());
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
        GameObject& markerRoot = Engine::UI::BuildElement(scene, markerCanvas.transform(), marker);
        auto& emotions = parts.AddComponent<Actors::EmotionsViewer>();
        emotions.SetMarker(
            *markerRoot.GetComponent<Engine::UI::CanvasGroup>(),
            *markerRoot.transform().GetChild(0).gameObject().GetComponent<Engine::UI::Image>(),
            *markerRoot.transform().GetChild(1).gameObject().GetComponent<Engine::UI::Image>());
        emotions.happySprites = happy;
        emotions.angrySprites = angry;
        auto& vision = parts.AddComponent<Actors::BotVision>();
        vision.detectionRange = bot.visionRange;
        vision.detectionAngle = bot.visionAngle;
        vision.detectionTime = bot.detectionTime;
        // The view cone lies in the space of the parts' object, which the controller rebuilds it in.
        GameObject& cone = scene.CreateObject("FovMesh", &parts.transform());
        GameObject& coneEdge = scene.CreateObject("FovEdge", &cone.transform());
        auto& cones = parts.AddComponent<Actors::ActorDetectionMeshController>();
        cones.steps = bot.coneSteps;
        cones.meshFilter = Engine::Ref<Engine::Render::MeshRenderer>(
            &cone.AddComponent<Engine::Render::MeshRenderer>(nullptr, coneMaterial));
        cones.edgeFilter = Engine::Ref<Engine::Render::MeshRenderer>(
            &coneEdge.AddComponent<Engine::Render::MeshRenderer>(nullptr, coneEdgeMaterial));
        CollectParts(actor);
    });
}

const Actors::ActorSkinData* GameContent::FindSkin(const std::string& name) const {
    for (auto& s : skins_)
        if (s->Name == name)
            return s.get();
    return nullptr;
}

const Actors::Attire* GameContent::FindAttire(const std::string& name) const {
    for (auto& a : attire_)
        if (a->Name == name)
            return a.get();
    return nullptr;
}

std::vector<const World::Levels::LevelData*> GameContent::FirstLevels() const {
    std::vector<const World::Levels::LevelData*> out;
    for (int i : set_.firstLevels)
        out.push_back(levels_.at(static_cast<std::size_t>(i)).get());
    return out;
}

std::vector<const World::Levels::LevelData*> GameContent::CyclingLevels() const {
    std::vector<const World::Levels::LevelData*> out;
    for (int i : set_.cyclingLevels)
        out.push_back(levels_.at(static_cast<std::size_t>(i)).get());
    return out;
}

WindowedUI::Core::Transition* GameContent::FindTransition(const std::string& name) const {
    auto it = transitions_.find(name);
    return it == transitions_.end() ? nullptr : it->second.get();
}

}  // namespace Game::Content
