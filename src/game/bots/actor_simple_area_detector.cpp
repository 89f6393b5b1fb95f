/*
 * Keeps a bot's surroundings up to date from trigger callbacks and caches a single passivity
 * answer. That answer is recomputed when a private volume is entered or left and when the player's
 * skin changes, so reading it costs nothing. The dark flag plays no part in it and matters only at
 * death.
 */
#include "game/bots/actor_simple_area_detector.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/actors/actor.h"
#include "game/actors/actor_skin_changer.h"
#include "game/actors/i_game_world.h"
#include "game/bots/dark_area.h"
#include "game/bots/private_area.h"

namespace Game::Actors {

void ActorSimpleAreaDetector::Init() {
    // Must run before `_skinChanger` is replaced: a repeated call would otherwise lose the changer
    // that the old id belongs to.
    Unsubscribe();
    IGameWorld* world = IGameWorld::Of(*this);
    Actor* player = world ? world->Player() : nullptr;
    auto* skins =
        player && player->Components() ? player->Components()->GetDirect<ActorSkinChanger>() : nullptr;
    _skinChanger = Engine::Ref<ActorSkinChanger>(skins);
    // The callback captures `this`, so `OnDestroy` has to end the subscription.
    if (skins)
        subscription = skins->SkinChanged.Subscribe([this](const ActorSkinData*) { UpdatePassivity(); });
    UpdatePassivity();
}

void ActorSimpleAreaDetector::OnDeath() {
    if (_inDarkArea)
        return;
    if (IGameWorld* world = IGameWorld::Of(*this))
        world->NotifyNpcsAboutCrime(false);
}

void ActorSimpleAreaDetector::OnTriggerEnter(Engine::Physics::Collider& other) {
    if (auto* area = other.gameObject().GetComponent<PrivateArea>()) {
        // Duplicates are kept: two enters for one area store two entries, and each exit erases
        // one, so the area counts until the second exit.
        _privateAreas.emplace_back(area);
        UpdatePassivity();
    }
    if (other.gameObject().GetComponent<DarkArea>())
        _inDarkArea = true;
}

void ActorSimpleAreaDetector::OnTriggerExit(Engine::Physics::Collider& other) {
    if (auto* area = other.gameObject().GetComponent<PrivateArea>()) {
        auto it = std::find_if(_privateAreas.begin(), _privateAreas.end(),
                               [area](const Engine::Ref<PrivateArea>& r) { return r.Get() == area; });
        if (it != _privateAreas.end()) {
            _privateAreas.erase(it);
            UpdatePassivity();
        }
    }
    if (other.gameObject().GetComponent<DarkArea>())
        _inDarkArea = false;
}

void ActorSimpleAreaDetector::OnDestroy() {
    Unsubscribe();
}

void ActorSimpleAreaDetector::UpdatePassivity() {
    if (_privateAreas.empty()) {
        botPassive = true;
        return;
    }
    const ActorSkinChanger* skins = _skinChanger.Get();
    const ActorSkinData* worn = skins ? skins->CurrentSkinData() : nullptr;
    // One admitting volume is enough: in two overlapping ones, where only one admits the skin, the
    // bot is passive.
    botPassive = std::any_of(_privateAreas.begin(), _privateAreas.end(),
                             [worn](const Engine::Ref<PrivateArea>& a) { return a && a->Admits(worn); });
}

void ActorSimpleAreaDetector::Unsubscribe() {
    if (ActorSkinChanger* skins = _skinChanger.Get(); skins && subscription)
        skins->SkinChanged.Unsubscribe(subscription);
    // Zero marks no subscription, which makes a second call harmless.
    subscription = 0;
}

}  // namespace Game::Actors
