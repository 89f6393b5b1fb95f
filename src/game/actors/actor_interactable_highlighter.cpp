/*
 * Polls the detector on update and moves objects between layers when the selection has changed.
 * originalLayers_ records the objects moved for the present target, so a change first puts those
 * back and then fills the list anew.
 */
#include "game/actors/actor_interactable_highlighter.h"

#include "engine/core/layers.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/actors/actor.h"
#include "game/actors/actor_interaction_detector.h"
#include "game/actors/actor_of.h"

namespace Game::Actors {

void ActorInteractableHighlighter::Init() {
    if (auto* detector = ActorOf(*this).gameObject().GetComponentInChildren<ActorInteractionDetector>(true))
        detector_ = Engine::Ref<ActorInteractionDetector>(detector);
}

void ActorInteractableHighlighter::OnUpdate(float) {
    ActorInteractionDetector* detector = detector_.Get();
    Highlight(detector ? detector->CurrentInteractableObject() : nullptr);
}

void ActorInteractableHighlighter::Highlight(Engine::GameObject* target) {
    if (highlighted_.Get() == target)
        return;
    for (auto& [object, layer] : originalLayers_)
        if (Engine::GameObject* o = object.Get())
            o->SetLayer(layer);
    originalLayers_.clear();
    highlighted_ = target ? Engine::Ref<Engine::GameObject>(*target) : Engine::Ref<Engine::GameObject>();
    if (!target)
        return;
    for (Engine::Render::MeshRenderer* r : target->GetComponentsInChildren<Engine::Render::MeshRenderer>(false)) {
        Engine::GameObject& o = r->gameObject();
        // The layer test also covers an object with two mesh renderers: a second visit would
        // record Outline as its original layer, and restoring in list order would then leave it
        // outlined.
        if (o.GetComponent<Engine::Physics::Collider>() || o.Layer() == Engine::Layers::Outline)
            continue;
        originalLayers_.emplace_back(Engine::Ref<Engine::GameObject>(o), o.Layer());
        o.SetLayer(Engine::Layers::Outline);
    }
}

}  // namespace Game::Actors
