#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/actors/actor.h"
#include "game/actors/i_interactable.h"
#include "game/bots/a_distraction.h"

namespace Engine::Render {
class ParticleSystem;
}

namespace Game::World {

/// A bait the player switches on by standing at it. While on it shows a flat disc of its
/// attraction radius, and each frame every live bot of the world that is within the radius and
/// not chasing the player is drawn to it once: its machine goes to "FollowBait" with this bait
/// in its data. Bots working at the deactivator use up `ActiveValue`; when it is gone the bait
/// switches off and sends every live bot it attracted back to "Patrol". It can be switched on
/// again.
///
/// The bots in its lists belong to the world's enemy manager; the bait only refers to them.
class EnemyDistraction : public ADistraction, public Actors::IInteractable {
  public:
    /// Bots closer than this to the disc's centre are attracted, world units (authored).
    float distractionRadius = 0.0f;
    /// The work needed to switch the bait off, seconds (authored).
    float disableTime = 0.0f;
    /// The disc shown while on; also the centre of the radius test (authored, required; not the
    /// bait's own object, which must stay active).
    Engine::Ref<Engine::Transform> destructor;
    /// Where bots walk to and work; the bait's interaction position (authored, required).
    Engine::Ref<Engine::Transform> deactivator;
    /// Shown while off, hidden while on (authored, optional; on an object of its own).
    Engine::Ref<Engine::Render::ParticleSystem> particleSystem;

    /// True while on: an active bait cannot be switched on.
    bool IsActive() const override { return isActive; }
    /// The deactivator's position.
    glm::vec3 Position() const override;
    /// Switches the bait on; nothing if it is on already.
    void Activate() override;

    Engine::Transform& Deactivator() const override;
    float ActiveValue() const override { return activeValue; }
    void Disarm(float value) override;
    /// Switches the bait off; nothing if it is off already.
    void Deactivate() override;

    /// Bots attracted during the current activation, in the order they were drawn.
    const std::vector<Engine::Ref<Actors::Actor>>& AffectedEnemies() const { return affectedEnemies; }
    /// Bots not yet attracted during the current activation, in spawn order.
    const std::vector<Engine::Ref<Actors::Actor>>& UnAffectedEnemies() const { return unAffectedEnemies; }

  protected:
    /// The attraction step, every frame while on, whatever the game phase.
    void Update(float deltaTime) override;

  private:
    bool CanBeDistracted(Actors::Actor& bot) const;

    bool isActive = false;
    float activeValue = 0.0f;
    std::vector<Engine::Ref<Actors::Actor>> affectedEnemies;
    std::vector<Engine::Ref<Actors::Actor>> unAffectedEnemies;
};

}  // namespace Game::World
