#pragma once

#include "engine/core/prefab.h"
#include "game/base/actor_skin_data.h"
#include "game/base/holdable_object_type.h"

namespace Engine::UI {
class Sprite;
}  // namespace Engine::UI

namespace Game::Actors {

/// The values the player's template is made of. The assets it points to are owned by the
/// caller and must outlive every copy of the template.
struct PlayerTemplateDesc {
    float moveSpeed = 4.0f;
    /// Bots nearer than this are taken out from the dark (world units).
    float killDistance = 1.0f;
    /// The skin a taken-out bot is left in, or null for none.
    const ActorSkinData* nakedSkin = nullptr;
    /// The templates of the objects the player can hold; never null.
    const DropableTemplatesDictionary* holdables = nullptr;
    /// The image of the interaction progress ring, or null for a plain ring.
    const Engine::UI::Sprite* progressRing = nullptr;
};

/// The player's template: a slim capsule on an upright body on the "Player" layer, with stick
/// input, movement, animation, held objects, the takedown from the dark, keys, doors, attire
/// and the interaction range with its camera-facing progress ring.
Engine::Prefab BuildPlayerTemplate(const PlayerTemplateDesc& desc);

}  // namespace Game::Actors
