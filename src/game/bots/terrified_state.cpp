/*
 * Queues a one-second turn and then a callback on the scene's tweens when the state is set, so the
 * reaction plays out without per-frame updates.
 */
#include "game/bots/terrified_state.h"

#include "engine/anim/animator.h"
#include "engine/core/ref.h"
#include "engine/tween/tweens.h"
#include "game/actors/actor_animator.h"
#include "game/actors/actor_holdable_objects_controller.h"
#include "game/actors/actor_of.h"
#include "game/bots/actor_ai_controller.h"
#include "game/bots/running_player.h"

namespace Game::Actors::AI {

void TerrifiedState::OnSet() {
    // The position is copied once, so the bot turns to where the player stood at this moment, even
    // if the player moves on.
    const glm::vec3 player = RunningPlayer(*Controller(), "TerrifiedState").transform().Position();
    Actor& bot = ActorOf(*Controller());
    // The callback outlives this copy of the state: it holds only the bot.
    Engine::Ref<Actor> terrified(&bot);
    Engine::Tweens::NewSequence(bot.scene())
        .Append(Engine::Tweens::LookAt(bot.transform(), player, 1.0f, Engine::AxisConstraint::None,
                                       glm::vec3(0.0f, 1.0f, 0.0f)))
        .AppendCallback([terrified] {
            // The bot can be gone by the time the turn ends.
            if (!terrified)
                return;
            terrified->Component<ActorHoldableObjectsController>().Drop();
            ActorAnimator& animation = terrified->Component<ActorAnimator>();
            // Stays on afterwards: nothing in this state hands control back.
            animation.SetManualControl(true);
            if (Engine::Anim::Animator* animator = animation.Animator())
                animator->SetTrigger("terrified");
        });
}

}  // namespace Game::Actors::AI
