/*
 * Keeps a list of the worn model's opaque renderers with their original colours, and writes
 * silhouette colour and brightness to them. `Init`, game start and each skin change lead to
 * `TakeModel`, which rebuilds the list through `Adopt` when the model differs; each frame moves
 * the brightness towards its target and tints again.
 */
#include "game/actors/actor_silhouette.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/actors/actor.h"
#include "game/actors/actor_skin_changer.h"

namespace Game::Actors {

void ActorSilhouette::Init() {
    // Must run before `skinChanger` is replaced, because the old subscription is removed through
    // the old reference.
    Unsubscribe();
    Actor* actor = MainBehaviour();
    auto* skins = actor && actor->Components() ? actor->Components()->GetDirect<ActorSkinChanger>() : nullptr;
    skinChanger = Engine::Ref<ActorSkinChanger>(skins);
    if (skins)
        subscription = skins->SkinChanged.Subscribe([this](const ActorSkinData*) { TakeModel(); });
    // Set before `TakeModel`, since `Adopt` reads both values while it adds parts.
    shows = true;
    brightness = 1.0f;
    model = nullptr;
    TakeModel();
}

void ActorSilhouette::OnStartGame() {
    TakeModel();  // the model may have been put on before this component followed the changes
}

void ActorSilhouette::OnUpdate(float deltaTime) {
    const float target = inDark && inDark() ? darkBrightness : 1.0f;
    if (brightness == target)
        return;
    // With a dark brightness of 0.6 and a fade of 0.3 s, a 0.03 s frame moves 0.04, so the full
    // 0.4 takes ten frames. The clamp below lands exactly on the target, which lets the equality
    // test above end the fade.
    const float step = fadeTime > 0.0f ? deltaTime * (1.0f - darkBrightness) / fadeTime : 1.0f;
    brightness =
        brightness < target ? std::min(target, brightness + step) : std::max(target, brightness - step);
    Tint();
}

void ActorSilhouette::OnDeath() {
    shows = false;
    for (const Part& p : parts)
        if (p.renderer)
            p.renderer->silhouette = glm::vec4(0.0f);
}

void ActorSilhouette::OnDestroy() {
    Unsubscribe();
}

void ActorSilhouette::TakeModel() {
    const ActorSkinChanger* skins = skinChanger.Get();
    Skin* skin = skins ? skins->CurrentSkin() : nullptr;
    if (skin == model.Get())
        return;  // its colours are tinted already
    model = Engine::Ref<Skin>(skin);
    parts.clear();
    if (skin)
        Adopt(skin->gameObject());
}

void ActorSilhouette::Adopt(Engine::GameObject& worn) {
    for (Engine::Render::MeshRenderer* r : worn.GetComponentsInChildren<Engine::Render::MeshRenderer>(true)) {
        Engine::Render::Material* m = r->GetMaterial();
        if (!m || m->transparent)
            continue;  // a blob shadow under the feet is no part of the figure
        // A part noted twice would record its already dimmed colour as its own: at 0.6 it would
        // drop to 0.36 and never return to full.
        const bool known =
            std::any_of(parts.begin(), parts.end(), [r](const Part& p) { return p.renderer.Get() == r; });
        if (known)
            continue;
        // Pieces adopted after death get no silhouette either.
        r->silhouette = shows ? color : glm::vec4(0.0f);
        parts.push_back({Engine::Ref<Engine::Render::MeshRenderer>(r), m->Color()});
    }
    Tint();
}

// Starts from the noted colour each time, so repeated tints don't compound; alpha is left alone.
void ActorSilhouette::Tint() {
    for (const Part& p : parts)
        if (Engine::Render::MeshRenderer* r = p.renderer.Get(); r && r->GetMaterial())
            r->GetMaterial()->SetColor(glm::vec4(glm::vec3(p.baseColor) * brightness, p.baseColor.a));
}

void ActorSilhouette::Unsubscribe() {
    if (ActorSkinChanger* skins = skinChanger.Get(); skins && subscription)
        skins->SkinChanged.Unsubscribe(subscription);
    subscription = 0;
}

}  // namespace Game::Actors
