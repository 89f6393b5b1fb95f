#pragma once

#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/actors/i_door.h"

namespace Game::World {

/// A door of the level: a visible part with a collider that blocks the way, and on the door's
/// own object a trigger volume through which the player's door controller opens it with a key
/// of its number. Opening hides the visible part and frees the path finder's cells it covered;
/// closing blocks them again.
class Door : public Engine::Behaviour, public Actors::IDoor {
  public:
    /// The number its keys carry (authored).
    int id = 0;
    /// The visible door (authored, required).
    Engine::Ref<Engine::Transform> doorObject;
    /// The collider that blocks the way (authored, required).
    Engine::Ref<Engine::Physics::Collider> doorCollider;

    int ID() const override { return id; }
    bool IsOpen() const override { return isOpen; }
    /// Nothing if open; otherwise hides the visible part, disables the collider and rescans the
    /// path finder's cells it covered.
    void Open() override;
    /// Nothing if closed; otherwise shows the visible part, enables the collider and rescans
    /// its cells. No game code closes a door.
    void Close();

  private:
    /// The world box of the blocking collider, which is what the path finder saw of the door.
    void ColliderBounds(glm::vec3& min, glm::vec3& max) const;
    void RescanCells(const glm::vec3& min, const glm::vec3& max);

    bool isOpen = false;
};

}  // namespace Game::World
