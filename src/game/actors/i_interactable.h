#pragma once

#include <glm/vec3.hpp>

namespace Game::Actors {

/// A world object the player can use by standing near it or pressing the interact button
/// (baits, food providers and receivers, chandelier holders).
class IInteractable {
  public:
    virtual ~IInteractable() = default;
    /// True while it cannot be used now.
    virtual bool IsActive() const = 0;
    /// Where the progress ring is shown and from where the use radius is measured (world units).
    virtual glm::vec3 Position() const = 0;
    /// Uses it.
    virtual void Activate() = 0;
};

}  // namespace Game::Actors
