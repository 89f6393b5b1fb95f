/*
 * Runs a talk on two countdowns and a progress clock. Activation looks up the bot's components,
 * takes manual control of its animator, sets the trigger and draws the first delays. Updates then
 * show and hide smiles and, once the duration is exceeded, ask the patrolling state for the next
 * command. That request calls OnRemoved before the next activation, so the marker is hidden and
 * manual control released first.
 */
#include "game/bots/commands/talk_command_processor.h"

#include "game/bots/commands/talk_command.h"

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "game/actors/actor.h"
#include "game/actors/actor_animator.h"
#include "game/actors/actor_holdable_objects_controller.h"
#include "game/actors/actor_of.h"
#include "game/bots/actor_ai_controller.h"
#include "game/bots/emotions_viewer.h"
#include "game/bots/patrolling_state.h"

namespace Game::World::Levels::BotCommandProcesors {

void TalkCommandProcessor::OnActivation(Actors::AI::PatrollingState& caller) {
    Actors::Actor& bot = Actors::ActorOf(caller.ActorAiController());
    _emotionViewer = Engine::Ref<Actors::EmotionsViewer>(&bot.Component<Actors::EmotionsViewer>());
    _animator = Engine::Ref<Actors::ActorAnimator>(&bot.Component<Actors::ActorAnimator>());
    _animator->SetManualControl(true);
    if (Engine::Anim::Animator* animator = _animator->Animator())
        animator->SetTrigger(_talkCommand->AnimatorTrigger);
    if (_talkCommand->spawnHoldableOnStart) {
        _holdables = Engine::Ref<Actors::ActorHoldableObjectsController>(
            &bot.Component<Actors::ActorHoldableObjectsController>());
        _holdables->AddDropable(_talkCommand->holdableType);
    }
    DrawSmileDelays();
}

// Restarts both countdowns together, so the hide time counts from the moment a smile shows; when
// the drawn show delay is the shorter one, the next smile resets the hide time before it runs out.
void TalkCommandProcessor::DrawSmileDelays() {
    _smileShowDelay = Engine::Random::Range(_talkCommand->MinSmileShowDelay, _talkCommand->MaxSmileShowDelay);
    _smileHideDelay = _talkCommand->SmileHideDelay;
}

void TalkCommandProcessor::OnUpdate(float deltaTime, Actors::AI::PatrollingState& caller) {
    _smileShowDelay -= deltaTime;
    _commandProgress += deltaTime;

    if (_smileShowDelay < 0.0f) {
        if (Actors::EmotionsViewer* viewer = _emotionViewer.Get()) {
            const auto& smiles =
                _talkCommand->RandomSmiles.empty() ? viewer->happySprites : _talkCommand->RandomSmiles;
            // The size is passed as the upper bound, so the index relies on the integer range
            // excluding it.
            const Engine::UI::Sprite* smile = smiles.empty()
                                                  ? nullptr
                                                  : smiles[static_cast<std::size_t>(Engine::Random::Range(
                                                        0, static_cast<int>(smiles.size())))];
            viewer->ShowMarker(smile, false);
        }
        DrawSmileDelays();
    }

    // Zero means no hide is pending. The hide comes in the update after the countdown drops below
    // zero: 0.5 s in 0.2 s frames goes 0.3 (in the update that shows the smile), 0.1, -0.1, and
    // the fourth update hides it.
    if (_smileHideDelay != 0.0f) {
        if (_smileHideDelay > 0.0f) {
            _smileHideDelay -= deltaTime;
        } else {
            if (Actors::EmotionsViewer* viewer = _emotionViewer.Get())
                viewer->HideMarker();
            _smileHideDelay = 0.0f;
        }
    }

    if (_commandProgress > _talkCommand->Duration) {
        caller.ActivateNextCommand();  // this processor stays alive until the update returns
        if (_talkCommand->spawnHoldableOnStart)
            if (Actors::ActorHoldableObjectsController* holdables = _holdables.Get())
                holdables->RemoveDropable();
    }
}

void TalkCommandProcessor::OnRemoved(Actors::AI::PatrollingState&) {
    if (Actors::EmotionsViewer* viewer = _emotionViewer.Get())
        viewer->HideMarker();
    if (Actors::ActorAnimator* animator = _animator.Get())
        animator->SetManualControl(false);
}

}  // namespace Game::World::Levels::BotCommandProcesors
