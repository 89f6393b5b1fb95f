#pragma once

#include "game/content/content_loader.h"
#include "game/authoring/content_problems.h"

namespace Game::Content {

/// Finds levels that load but cannot be played to a win: a door with no key of its number in
/// its level (carried keys do not pass between levels), a finish of no size or off the floor,
/// a patrol waypoint off the floor or inside a wall, a time limit shorter than a frame. Reads
/// each level file of `set` again for the values its kinds keep to themselves.
void CheckWinnable(const ContentSet& set, ContentProblems& problems);

}  // namespace Game::Content
