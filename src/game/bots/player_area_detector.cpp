/*
 * Turns trigger reports and skin changes into stored answers. Entering or leaving a volume edits
 * one of two lists: the private list and the current skin decide the permission, the dark list
 * picks the run trigger. Whether a bot sees the player is polled separately in each update. Skin
 * changes reach the detector only between Init, which subscribes, and OnDestroy.
 */
#include "game/bots/player_area_detector.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/actors/actor.h"
#include "game/actors/actor_animator.h"
#include "game/actors/actor_of.h"
#include "game/actors/actor_skin_changer.h"
#include "game/actors/i_game_world.h"
#include "game/bots/bot_vision.h"
#include "game/bots/dark_area.h"
#include "game/bots/private_area.h"

namespace Game::Actors {
namespace {

// Removes one entry that points at `item`; true when one was found.
template <class T>
bool RemoveOne(std::vector<Engine::Ref<T>>& list, const T* item) {
    // Only one entry goes, so an area reported as entered twice stays listed until its second
    // exit.
    auto it =
        std::find_if(list.begin(), list.end(), [item](const Engine::Ref<T>& r) { return r.Get() == item; });
    if (it == list.end())
        return false;
    list.erase(it);
    return true;
}

}  // namespace

bool PlayerAreaDetector::CanVisitArea(const PrivateArea& area) const {
    const ActorSkinChanger* skins = _skinChanger.Get();
    return area.Admits(skins ? skins->CurrentSkinData() : nullptr);
}

void PlayerAreaDetector::Init() {
    // Runs before _skinChanger is replaced, because it needs the old changer; a second Init thus
    // leaves one subscription, not two.
    Unsubscribe();
    auto* skins = ActorOf(*this).Components()->GetDirect<ActorSkinChanger>();
    _skinChanger = Engine::Ref<ActorSkinChanger>(skins);
    if (skins)
        subscription = skins->SkinChanged.Subscribe([this](const ActorSkinData*) { UpdatePermission(); });
    UpdatePermission();
}

void PlayerAreaDetector::OnUpdate(float) {
    seenByBot = false;
    IGameWorld* world = IGameWorld::Of(*this);
    if (!world)
        return;
    for (const Engine::Ref<Actor>& bot : world->AliveEnemies()) {
        if (!bot || !bot->Components())
            continue;
        const auto* vision = bot->Components()->GetDirect<BotVision>();
        if (vision && vision->CanSeePlayer()) {
            seenByBot = true;
            return;
        }
    }
}

void PlayerAreaDetector::OnTriggerEnter(Engine::Physics::Collider& other) {
    if (auto* area = other.gameObject().GetComponent<PrivateArea>()) {
        _privateAreas.emplace_back(area);
        UpdatePermission();
    }
    if (auto* dark = other.gameObject().GetComponent<DarkArea>()) {
        // Read before the list grows, so only the first dark volume changes the animation. Walking
        // through two overlapping ones, the count goes 1, 2, 1, 0, and the trigger is set at the
        // first 1 and at 0.
        const bool wasDark = IsInDarkArea();
        _darkAreas.emplace_back(dark);
        if (!wasDark)
            UpdateRunAnimation();
    }
}

void PlayerAreaDetector::OnTriggerExit(Engine::Physics::Collider& other) {
    if (auto* area = other.gameObject().GetComponent<PrivateArea>(); area && RemoveOne(_privateAreas, area))
        UpdatePermission();
    if (auto* dark = other.gameObject().GetComponent<DarkArea>(); dark && RemoveOne(_darkAreas, dark))
        if (!IsInDarkArea())
            UpdateRunAnimation();
}

void PlayerAreaDetector::OnDestroy() {
    Unsubscribe();
}

void PlayerAreaDetector::UpdatePermission() {
    if (_privateAreas.empty()) {
        canBeInCurrentArea = true;
        return;
    }
    // One admitting area is enough, even where it overlaps areas that refuse the skin; an empty
    // reference admits nobody.
    canBeInCurrentArea =
        std::any_of(_privateAreas.begin(), _privateAreas.end(),
                    [this](const Engine::Ref<PrivateArea>& a) { return a && CanVisitArea(*a); });
}

void PlayerAreaDetector::UpdateRunAnimation() {
    Actor& actor = ActorOf(*this);
    if (!actor.Components())
        return;
    if (auto* animator = actor.Components()->GetDirect<ActorAnimator>())
        animator->SetDefaultRunAnimationTrigger(IsInDarkArea() ? _sneakTrigger : _walkTrigger);
}

// The handler captures `this`, so it has to be removed before the detector goes away. Id 0 stands
// for no subscription, so a repeated call does nothing.
void PlayerAreaDetector::Unsubscribe() {
    if (ActorSkinChanger* skins = _skinChanger.Get(); skins && subscription)
        skins->SkinChanged.Unsubscribe(subscription);
    subscription = 0;
}

}  // namespace Game::Actors
