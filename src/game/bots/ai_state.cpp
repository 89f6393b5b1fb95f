/*
 * Runs the fixed steps around a state's hooks: the controller is bound before `OnSet`, and time
 * advances before each `PerformUpdate`.
 */
#include "game/bots/ai_state.h"

#include "game/bots/actor_ai_controller.h"

namespace Game::Actors::AI {

void AIState::Set(ActorAIController& owner) {
    controller = &owner;
    OnSet();
}

void AIState::OnUpdate(float deltaTime) {
    stateTime += deltaTime;
    PerformUpdate(deltaTime);
}

void AIState::Remove() {
    OnRemove();
}

void AIState::Complete() {
    if (controller)
        controller->SetState(successState);
}

}  // namespace Game::Actors::AI
