/*
 * Starts one tween on entry and leaves the turning to it.
 */
#include "game/bots/looking_at_player_state.h"

#include "engine/tween/tweens.h"
#include "game/actors/actor_of.h"
#include "game/bots/actor_ai_controller.h"
#include "game/bots/running_player.h"

namespace Game::Actors::AI {

void LookingAtPlayerState::OnSet() {
    // Taken once, so the turn aims at where the player stood on entry and does not follow later
    // movement.
    const glm::vec3 player = RunningPlayer(*Controller(), "LookingAtPlayerState").transform().Position();
    Engine::Tweens::LookAt(ActorOf(*Controller()).transform(), player, 1.0f, Engine::AxisConstraint::None,
                           glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace Game::Actors::AI
