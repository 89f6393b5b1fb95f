#pragma once

#include <vector>

#include "common/composition/main_behaviour.h"
#include "game/actors/actor_component.h"
#include "game/base/game_result.h"

namespace Game::Actors {

/// A character of the level, the player or a bot. The actor runs its components' life cycle:
/// it initialises them when spawned, starts them with the game, forwards the engine's frame and
/// physics-step callbacks while it is active and not blocked, and tells them when the game
/// finishes, when it dies and when it is disposed.
class Actor : public Common::Entities::ComponentableObjects::MainBehaviour<Actor, ActorComponent> {
  public:
    /// True from `Init` until `Kill`.
    bool IsAlive() const { return isAlive; }
    /// True while at least one update blocker is registered.
    bool UpdateBlocked() const { return !_updateBlockers.empty(); }
    bool IsActive() const { return isActive; }

    /// Marks the actor alive, builds its component group and calls `Init` on every component.
    void Init();
    /// `OnStartGame` on every component, then the actor becomes active.
    void StartGame();
    /// `OnFinish(result)` on every component, then the actor stops being active.
    void OnFinish(Managers::GameResult result);
    /// Nothing if already dead; otherwise marks the actor dead and inactive, removes the
    /// off-screen marker of its object, hides its children tagged `kShownWhileAliveTag`, then
    /// `OnDeath` on every component. The object stays.
    void Kill();

    /// Tag of an actor's child objects that mean something only while it lives (a target marker).
    static constexpr const char* kShownWhileAliveTag = "ShownWhileAlive";
    /// `OnDispose` on every component; the flags do not change.
    void Dispose();

    /// Registers an update blocker; the same blocker may be registered more than once.
    /// Blockers are identities only and are never dereferenced.
    void LockUpdate(const void* blocker);
    /// Removes the first registration of the blocker; an unknown blocker changes nothing.
    void UnlockUpdate(const void* blocker);

  protected:
    void Update(float deltaTime) override;
    void FixedUpdate(float fixedDeltaTime) override;

  private:
    template <class Hook>
    void ForEachComponent(Hook&& hook);

    bool isAlive = false;
    std::vector<const void*> _updateBlockers;
    bool isActive = false;
};

}  // namespace Game::Actors
