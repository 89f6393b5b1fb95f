#pragma once

#include "game/content/catalog_desc.h"
#include "game/authoring/content_problems.h"

namespace Game::Content {

/// The names the game's code uses without reading them from content: the bot states it
/// switches to and the windows it looks up. Each must be defined in the catalog, and with the
/// class the code relies on (a "ChasePlayer" entry of another type would never catch anyone).
void CheckCodeNames(const CatalogDesc& catalog, ContentProblems& problems);

}  // namespace Game::Content
