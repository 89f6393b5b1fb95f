#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "game/authoring/kinds.h"

namespace Game::Actors {
struct Attire;
}

namespace Game::World {

/// The colour that marks keys and doors of number `id`, so a key reads as the door it opens.
glm::vec4 KeyColor(int id);

/// A key of number `id` floating above the floor: a ring, a shaft and teeth in `color`, with a
/// tag showing its number as dots. Taken on touch; with `solid` its collider is solid instead
/// of a trigger.
void BuildKey(const Authoring::LevelBuildContext& ctx, const Authoring::PropPlacement& at, int id,
              const glm::vec4& color, bool solid);

/// A door of number `id` across a gap `width` wide: a panel in `color` with the number as dots
/// above its handle, a solid collider on the obstacle layer (the path finder avoids it while
/// closed), and a trigger volume reaching `reach` units to each side through which the player
/// opens it.
void BuildDoor(const Authoring::LevelBuildContext& ctx, const Authoring::PropPlacement& at, int id,
               const glm::vec4& color, float width, float height, float reach);

/// A pick-up of `attire` on a small pedestal, showing the attire's preview.
void BuildAttirePickup(const Authoring::LevelBuildContext& ctx, const Authoring::PropPlacement& at,
                       const Actors::Attire& attire);

}  // namespace Game::World
