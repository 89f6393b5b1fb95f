#pragma once

#include "game/authoring/content_problems.h"
#include "game/content/content_loader.h"

namespace Game::Content {

/// The authoring checks of a loaded set: names defined twice in the catalog, names the code
/// needs (see `CheckCodeNames`), references that name nothing, empty level lists, and per level
/// its bots (ids used twice, no commands, holdables without a template) and the bots its finish
/// requires. Problems come catalog first, then each level in turn.
void CheckContentSet(const ContentSet& set, ContentProblems& problems, const ContentKinds& kinds);

}  // namespace Game::Content
