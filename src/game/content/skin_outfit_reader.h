#pragma once

#include "game/content/catalog_desc.h"

namespace Game::Content {

/// Reads a skin's "outfit": an array of { "part": a garment the humanoid builder knows,
/// "color", optional "kept" }. An unknown part, a missing colour or a part worn twice is a
/// problem at its place in the file.
void ReadSkinOutfit(const JsonView& skin, SkinDesc& desc);

}  // namespace Game::Content
