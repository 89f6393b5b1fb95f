/*
 * Compares a skin with the required one, then with that one's list, going one step deep.
 */
#include "game/base/actor_skin_data.h"

#include <algorithm>

namespace Game::Actors {

bool ActorSkinData::Admits(const ActorSkinData* required, const ActorSkinData* skin) {
    if (!required || skin == required)
        return true;
    const auto& list = required->IncludesPremissionsFrom;
    // A null skin is refused here.
    return skin && std::find(list.begin(), list.end(), skin) != list.end();
}

}  // namespace Game::Actors
