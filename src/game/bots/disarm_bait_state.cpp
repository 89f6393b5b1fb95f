/*
 * Binds the bot to one bait on entry, starts the turn and stops its walk, then spends each frame's
 * time on disarming.
 */
#include "game/bots/disarm_bait_state.h"

#include <stdexcept>

#include "engine/tween/tweens.h"
#include "game/actors/actor_of.h"
#include "game/bots/a_distraction.h"
#include "game/bots/actor_ai_controller.h"
#include "game/bots/actor_path_movement.h"

namespace Game::Actors::AI {

void DisarmBaitState::OnSet() {
    // Kept for the whole state, so a later change of the data's bait does not redirect the work.
    bait = Controller()->Data().Bait;
    if (!bait)
        throw std::logic_error("DisarmBaitState entered without a bait in the bot's data");
    Actor& bot = ActorOf(*Controller());
    Engine::Tweens::LookAt(bot.transform(), bait->Deactivator().Position(), 0.5f,
                           Engine::AxisConstraint::None, glm::vec3(0.0f, 1.0f, 0.0f));
    bot.Component<ActorPathMovement>().Stop();
}

void DisarmBaitState::PerformUpdate(float deltaTime) {
    if (bait)
        bait->Disarm(deltaTime);
}

}  // namespace Game::Actors::AI
