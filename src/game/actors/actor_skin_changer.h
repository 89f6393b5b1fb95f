#pragma once

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/actors/actor_component.h"
#include "game/base/actor_skin_data.h"
#include "game/base/skin.h"

namespace Game::Actors {

/// Puts the character model of a skin on its actor and announces every change.
class ActorSkinChanger : public ActorComponent {
  public:
    /// Authored: bots wear `NpcSkin`, the player `PlayerSkin`.
    void SetIsBot(bool bot) { isBot = bot; }
    bool IsBot() const { return isBot; }

    /// The model currently worn (a child of the actor), or null before the first `SetSkin`.
    Skin* CurrentSkin() const;
    /// The skin asset currently worn, or null before the first `SetSkin`.
    const ActorSkinData* CurrentSkinData() const { return currentSkinData; }

    /// Raised after every skin change with the new asset, once the new model exists and before
    /// its colliders are switched off. Handlers run in subscription order.
    Engine::Event<const ActorSkinData*> SkinChanged;

    /// Destroys the worn model (with whatever hangs on it, such as a held object), builds the
    /// asset's model at the actor's pose as a child of the actor, raises `SkinChanged`, then
    /// `DisableColliders()`. Throws `std::runtime_error` when the asset has no model for this
    /// kind of actor or the model's root has no `Skin`; the actor then keeps its model and skin.
    void SetSkin(const ActorSkinData& skinData);

    /// Switches off every collider of the worn model and makes its rigid bodies kinematic
    /// without gravity, so the ragdoll parts stay inert until death.
    void DisableColliders();

  private:
    Engine::Transform& ActorTransform() const;

    bool isBot = false;
    Engine::Ref<Skin> _currentSkin;
    const ActorSkinData* currentSkinData = nullptr;
};

}  // namespace Game::Actors
