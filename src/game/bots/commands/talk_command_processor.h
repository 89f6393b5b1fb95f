#pragma once

#include "engine/core/ref.h"
#include "game/bots/bot_command.h"

namespace Game::Actors {
class ActorAnimator;
class ActorHoldableObjectsController;
class EmotionsViewer;
}  // namespace Game::Actors

namespace Game::World::Levels::BotCommands {
class TalkCommand;
}

namespace Game::World::Levels::BotCommandProcesors {

/// Talks for the command's duration under manual animation control, showing a random smile
/// every [min, max] seconds for about the hide delay each. An object put in the hand at the start
/// is taken away only when the talk completes, not when it is interrupted.
class TalkCommandProcessor : public IBotCommandProcessor {
  public:
    /// `command` is shared level data and outlives the processor.
    explicit TalkCommandProcessor(const BotCommands::TalkCommand& command) : _talkCommand(&command) {}

    void OnActivation(Actors::AI::PatrollingState& caller) override;
    void OnUpdate(float deltaTime, Actors::AI::PatrollingState& caller) override;
    void OnRemoved(Actors::AI::PatrollingState& caller) override;

  private:
    void DrawSmileDelays();

    const BotCommands::TalkCommand* _talkCommand;
    float _smileShowDelay = 0.0f;
    float _smileHideDelay = 0.0f;
    float _commandProgress = 0.0f;
    Engine::Ref<Actors::EmotionsViewer> _emotionViewer;
    Engine::Ref<Actors::ActorAnimator> _animator;
    Engine::Ref<Actors::ActorHoldableObjectsController> _holdables;
};

}  // namespace Game::World::Levels::BotCommandProcesors
