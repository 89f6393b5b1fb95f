/*
 * Runs the final chase. Entering the state freezes the player's animator and sets the bot
 * following the player's transform; each update then compares the distance between the two stored
 * transforms with the catch distance. Once inside it, the update poses the bot and stops the game
 * as lost.
 */
#include "game/bots/chase_player_state.h"

#include <glm/geometric.hpp>

#include "engine/anim/animator.h"
#include "engine/audio/audio_system.h"
#include "game/actors/actor_animator.h"
#include "game/actors/actor_of.h"
#include "game/actors/i_game_world.h"
#include "game/base/sounds.h"
#include "game/bots/actor_ai_controller.h"
#include "game/bots/actor_path_movement.h"
#include "game/bots/running_player.h"

namespace Game::Actors::AI {

void ChasePlayerState::OnSet() {
    Actor& player = RunningPlayer(*Controller(), "ChasePlayerState");
    targetTransform = Engine::Ref<Engine::Transform>(&player.transform());
    ActorAnimator& frozen = player.Component<ActorAnimator>();
    frozen.SetManualControl(true);
    if (Engine::Anim::Animator* animator = frozen.Animator())
        animator->SetTrigger("idle");
    Actor& bot = ActorOf(*Controller());
    mainTransform = Engine::Ref<Engine::Transform>(&bot.transform());
    bot.Component<ActorPathMovement>().Follow(*targetTransform, moveSpeed);
}

void ChasePlayerState::PerformUpdate(float) {
    if (!mainTransform || !targetTransform)
        return;
    // Exactly at the limit is not yet a catch: with a catchDistance of 1.5, a distance of 1.5
    // returns and 1.4 goes on.
    if (glm::distance(mainTransform->Position(), targetTransform->Position()) >= catchDistance)
        return;
    ActorAnimator& animation = ActorOf(*Controller()).Component<ActorAnimator>();
    animation.SetManualControl(true);
    if (Engine::Anim::Animator* animator = animation.Animator())
        animator->SetTrigger("pistol_stand");
    if (IGameWorld* world = IGameWorld::Of(animation)) {
        // Must be asked before StopGame, so that the sound depends on the game as it was before
        // this catch.
        if (world->IsGameActive())
            Engine::Audio::AudioSystem::Play(animation.scene(), Sounds::kCaught);
        world->StopGame(Managers::GameResult::Lose);
    }
}

}  // namespace Game::Actors::AI
