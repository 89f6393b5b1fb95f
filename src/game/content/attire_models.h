#pragma once

#include <memory>

#include "game/base/attire.h"
#include "game/content/catalog_desc.h"

namespace Game::Content {

/// The attire asset of a catalog entry: a hat for the head, a belt for the body, a vest for
/// the legs' slot, a pair of shoes, in the entry's colour. The worn visual sits with its origin
/// on the bone (the top of the head for a hat); the preview stands the same piece, larger, on
/// the pick-up's pedestal.
std::unique_ptr<Actors::Attire> MakeAttire(const AttireDesc& desc);

}  // namespace Game::Content
