#pragma once

#include <memory>
#include <string>

#include "game/base/attire.h"
#include "game/content/catalog_desc.h"

namespace Game::Content {

/// The attire asset of a catalog entry, in the entry's colour: its garment (one the humanoid
/// builder dresses skins in) when it names one, otherwise a hat for the head, a belt for the
/// body, a vest for the legs' slot, a pair of shoes. The worn visual sits with its origin
/// on the bone (the top of the head for a hat); the preview stands the same piece, larger, on
/// the pick-up's pedestal.
std::unique_ptr<Actors::Attire> MakeAttire(const AttireDesc& desc);

/// Why `garment` cannot be attire of `type` (unknown, or a piece of it hangs elsewhere than the
/// slot's joint: the head for Head, the hips for Body, the spine for Legs, the shins for
/// Shoes), or "" when it can.
std::string AttireGarmentProblem(const std::string& garment, Actors::AttireType type);

}  // namespace Game::Content
