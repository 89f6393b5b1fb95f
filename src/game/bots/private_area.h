#pragma once

#include "engine/core/component.h"
#include "game/base/actor_skin_data.h"

namespace Game::Actors {

/// Marks a trigger volume of the level as private: only the skins its required skin admits may
/// be seen there. The volume's object is on the "PrivateArea" layer.
class PrivateArea : public Engine::Component {
  public:
    /// The skin the area requires, or null: then it admits everybody (non-owning).
    const ActorSkinData* SkinRequired = nullptr;

    /// Whether `skin` may be seen in this area.
    bool Admits(const ActorSkinData* skin) const { return ActorSkinData::Admits(SkinRequired, skin); }
};

}  // namespace Game::Actors
