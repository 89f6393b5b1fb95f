#pragma once

#include "engine/core/component.h"

namespace Game::Actors {

/// Marks a trigger volume of the level as dark: the player sneaks there, and a bot taken out
/// there goes unnoticed.
class DarkArea : public Engine::Component {};

}  // namespace Game::Actors
