#include "game/bots/idle_state.h"
#include "game/bots/patrolling_state.h"
#include "game/content/content_kinds.h"

namespace Game::Content {

void RegisterStateKinds(KindRegistry<StateBuilder>& registry) {
    // Stands where it is until another state is set.
    registry.Register("Idle", [](const JsonView&, NameReferences&) -> StateBuilder {
        return [] { return std::make_unique<Actors::AI::IdleState>(); };
    });
    // Plays the bot's patrol commands in a loop.
    registry.Register("Patrol", [](const JsonView& v, NameReferences&) -> StateBuilder {
        const float moveStopDistance = v.Number("moveStopDistance", Actors::AI::PatrollingState().MoveStopDistance());
        if (moveStopDistance <= 0.0f)
            v.Problem("moveStopDistance", "a move stop distance must be positive");
        return [moveStopDistance] {
            auto state = std::make_unique<Actors::AI::PatrollingState>();
            state->SetMoveStopDistance(moveStopDistance);
            return state;
        };
    });
}

}  // namespace Game::Content
