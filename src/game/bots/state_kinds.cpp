#include "game/authoring/json_view.h"
#include "game/authoring/name_reference.h"
#include "game/bots/bot_kinds.h"
#include "game/bots/chase_player_state.h"
#include "game/bots/disarm_bait_state.h"
#include "game/bots/follow_bait_state.h"
#include "game/bots/idle_state.h"
#include "game/bots/looking_at_player_state.h"
#include "game/bots/patrolling_state.h"
#include "game/bots/terrified_state.h"

namespace Game {

using Authoring::JsonView;
using Authoring::NameReference;
using Authoring::NameReferences;
namespace {

// A required number of a state asset that must be above zero.
float Positive(const JsonView& v, const char* key) {
    const float value = v.Number(key);
    if (value <= 0)
        v.Problem(key, "must be above zero");
    return value;
}

}  // namespace

void RegisterBotStateKinds(Authoring::KindRegistry<Authoring::StateBuilder>& registry) {
    using namespace Actors::AI;
    // Stands where it is until another state is set.
    registry.Register("Idle", [](const JsonView&, NameReferences&) -> Authoring::StateBuilder {
        return [] { return std::make_unique<Actors::AI::IdleState>(); };
    });
    // Runs after the player and ends the game as lost within the catch distance.
    registry.Register("ChasePlayer", [](const JsonView& v, NameReferences&) -> Authoring::StateBuilder {
        const float speed = Positive(v, "moveSpeed"), catchDistance = Positive(v, "catchDistance");
        return [=] {
            auto s = std::make_unique<ChasePlayerState>();
            s->moveSpeed = speed;
            s->catchDistance = catchDistance;
            return s;
        };
    });
    // Turns to face the player.
    registry.Register("LookingAtPlayer", [](const JsonView&, NameReferences&) -> Authoring::StateBuilder {
        return [] { return std::make_unique<LookingAtPlayerState>(); };
    });
    // Turns to the player, drops what it holds and cowers.
    registry.Register("Terrified", [](const JsonView&, NameReferences&) -> Authoring::StateBuilder {
        return [] { return std::make_unique<TerrifiedState>(); };
    });
    // Stands confused, then walks to the bait's deactivator.
    registry.Register("FollowBait", [](const JsonView& v, NameReferences&) -> Authoring::StateBuilder {
        const float speed = Positive(v, "moveSpeed"), catchDistance = Positive(v, "catchDistance");
        const float confused = v.Number("confusedTime", FollowBaitState().confusedTime);
        if (confused < 0)
            v.Problem("confusedTime", "must not be negative");
        return [=] {
            auto s = std::make_unique<FollowBaitState>();
            s->moveSpeed = speed;
            s->catchDistance = catchDistance;
            s->confusedTime = confused;
            return s;
        };
    });
    // Works on the bait until it switches off.
    registry.Register("DisarmBait", [](const JsonView&, NameReferences&) -> Authoring::StateBuilder {
        return [] { return std::make_unique<DisarmBaitState>(); };
    });
    // Plays the bot's patrol commands in a loop.
    registry.Register("Patrol", [](const JsonView& v, NameReferences&) -> Authoring::StateBuilder {
        const float moveStopDistance =
            v.Number("moveStopDistance", Actors::AI::PatrollingState().MoveStopDistance());
        if (moveStopDistance <= 0.0f)
            v.Problem("moveStopDistance", "a move stop distance must be positive");
        return [moveStopDistance] {
            auto state = std::make_unique<Actors::AI::PatrollingState>();
            state->SetMoveStopDistance(moveStopDistance);
            return state;
        };
    });
}

}  // namespace Game
