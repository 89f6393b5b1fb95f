#include "game/actors/i_game_world.h"

namespace Game::Actors {
namespace {

// The orchestrator's registration; like the orchestrator's own instance, one per program.
IGameWorld* current = nullptr;

}  // namespace

IGameWorld* IGameWorld::Current() {
    return current;
}

void IGameWorld::SetCurrent(IGameWorld* world) {
    current = world;
}

}  // namespace Game::Actors
