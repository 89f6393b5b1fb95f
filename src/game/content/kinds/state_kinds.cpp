#include "game/bots/idle_state.h"
#include "game/content/content_kinds.h"

namespace Game::Content {

void RegisterStateKinds(KindRegistry<StateBuilder>& registry) {
    // Stands where it is until another state is set.
    registry.Register("Idle", [](const JsonView&, NameReferences&) -> StateBuilder {
        return [] { return std::make_unique<Actors::AI::IdleState>(); };
    });
}

}  // namespace Game::Content
