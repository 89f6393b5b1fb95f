#pragma once

#include "engine/anim/humanoid_builder.h"
#include "game/content/catalog_desc.h"

namespace Game::Content {

/// The humanoid looks of a skin: the clothes are the skin's, the person wearing them is the
/// bot's own or the player's.
class SkinLooks {
  public:
    /// A bot in `skin`: the skin's person (colours, build) in all of its outfit.
    static Engine::Anim::HumanoidLook Bot(const SkinDesc& skin);
    /// The player in `skin`: the clothes of `skin` (shirt, trousers, outfit) on the person of
    /// `own`, the player's starting skin: its skin tone, hair, height and build, and the
    /// outfit parts it marks as kept, which take the place of `skin`'s part of the same kind.
    static Engine::Anim::HumanoidLook Player(const SkinDesc& skin, const SkinDesc& own);
};

}  // namespace Game::Content
