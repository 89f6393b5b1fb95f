#include "game/bots/follow_bait_state.h"

#include <stdexcept>

#include <glm/geometric.hpp>

#include "game/actors/actor_of.h"
#include "game/bots/a_distraction.h"
#include "game/bots/actor_ai_controller.h"
#include "game/bots/actor_path_movement.h"
#include "game/bots/emotions_viewer.h"
#include "game/bots/state_names.h"

namespace Game::Actors::AI {

void FollowBaitState::OnSet() {
    World::ADistraction* bait = Controller()->Data().Bait.Get();
    if (!bait)
        throw std::logic_error("FollowBaitState entered without a bait in the bot's data");
    targetTransform = Engine::Ref<Engine::Transform>(&bait->Deactivator());
    Actor& bot = ActorOf(*Controller());
    mainTransform = Engine::Ref<Engine::Transform>(&bot.transform());
    emotionsViewer = Engine::Ref<EmotionsViewer>(&bot.Component<EmotionsViewer>());
    _confusedStateTimer = confusedTime;
    walking = false;
    emotionsViewer->ShowRandomAngryMarker();
    bot.Component<ActorPathMovement>().Stop();
}

void FollowBaitState::PerformUpdate(float deltaTime) {
    if (!mainTransform || !targetTransform)
        return;
    if (!walking) {
        if (_confusedStateTimer > 0.0f)
            _confusedStateTimer -= deltaTime;
        // At or below zero: a strict test left a timer landing exactly on zero (whole quarter
        // seconds, or no confusion at all) standing for good.
        if (_confusedStateTimer <= 0.0f) {
            walking = true;
            ActorOf(*Controller())
                .Component<ActorPathMovement>()
                .MoveTo(targetTransform->Position(), moveSpeed);
        }
    }
    if (glm::distance(mainTransform->Position(), targetTransform->Position()) < catchDistance) {
        // The switch removes this copy, which stays valid until this update returns.
        Controller()->SetState(States::DisarmBait.Name());
        if (emotionsViewer)
            emotionsViewer->HideMarker();
    }
}

void FollowBaitState::OnRemove() {
    if (!walking && emotionsViewer)
        emotionsViewer->HideMarker();
}

}  // namespace Game::Actors::AI
