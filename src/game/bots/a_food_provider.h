#pragma once

#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/transform.h"

namespace Engine {
class Scene;
}

namespace Game::World {

/// What a bot's take-food command sees of a food provider: a place that hands out portions.
/// Providers live above the bots, so the commands reach them through this base and find them
/// by the name of their object.
class AFoodProvider : public Engine::Behaviour {
  public:
    /// A new portion at the provider's food position, attached there; its transform.
    virtual Engine::Transform& GetFood() = 0;

    /// The active provider on an object named `name`, or null.
    static AFoodProvider* Named(const Engine::Scene& scene, std::string_view name);
};

}  // namespace Game::World
