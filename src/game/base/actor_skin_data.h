#pragma once

#include <string>
#include <vector>

#include "engine/core/prefab.h"

namespace Game::Actors {

/// A skin asset: which character model a bot and the player wear for it, and which other skins
/// share its permissions. Owned by the content catalog; everyone else points at it.
struct ActorSkinData {
    /// Asset name, for messages.
    std::string Name;
    /// Model template a bot wears; its root carries a `Skin`.
    Engine::Prefab NpcSkin;
    /// Model template the player wears; its root carries a `Skin`.
    Engine::Prefab PlayerSkin;
    /// Skins admitted wherever this skin is required (non-owning).
    std::vector<const ActorSkinData*> IncludesPremissionsFrom;

    /// Whether a private area requiring `required` admits `skin`: when nothing is required, when
    /// `skin` is `required`, or when `skin` is listed in `required`'s own permission list. The
    /// rule does not chain and ignores `skin`'s list.
    static bool Admits(const ActorSkinData* required, const ActorSkinData* skin);
};

}  // namespace Game::Actors
