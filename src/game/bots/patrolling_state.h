#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "game/bots/ai_state.h"
#include "game/bots/bot_command.h"

namespace Game::Actors {
class ActorPathMovement;
}

namespace Game::Actors::AI {

/// Plays the bot's scripted command list, one command after the other and from the first again
/// after the last, for ever. Each activation of a command runs a fresh processor; the index of
/// the running command is kept in the controller's `AIData` when the state is left, so the bot
/// picks its script up again at that command (from its beginning) when it comes back.
class PatrollingState : public AIStateBase<PatrollingState> {
  public:
    PatrollingState() = default;
    /// Copies the authored values only; the copy starts with no command.
    PatrollingState(const PatrollingState& other);
    ~PatrollingState() override;

    /// A move command is done once the bot is closer than this to its target, world units.
    float MoveStopDistance() const { return moveStopDistance; }
    void SetMoveStopDistance(float distance) { moveStopDistance = distance; }

    /// The command being played; null before `OnSet`.
    const World::Levels::BotCommands::BotCommand* CurrentCommand() const { return currentCommand; }
    /// Its index in the controller's patrol commands.
    std::int32_t CurrentCommandIndex() const { return currentCommandIndex; }
    /// Seconds since the current command was activated, advanced before each processor update.
    float CommandProgress() const { return commandProgress; }
    /// The bot's transform; null before `OnSet`.
    Engine::Transform* MainTransform() const { return mainTransform.Get(); }
    /// The bot's path movement; null before `OnSet`.
    ActorPathMovement* PathMovement() const { return pathMovement; }
    /// The controller running this copy.
    ActorAIController& ActorAiController() const;

    /// Removes the current processor and activates the next command of the list (the first
    /// after the last). Called by processors, also from inside their own `OnUpdate`.
    void ActivateNextCommand();

  protected:
    /// Finds the bot's transform and path movement, then activates the command at the saved index.
    void OnSet() override;
    void PerformUpdate(float deltaTime) override;
    /// Removes the current processor and saves the command index in the controller's data.
    void OnRemove() override;

  private:
    using Processor = World::Levels::BotCommandProcesors::IBotCommandProcessor;

    void ActivateCommand();

    float moveStopDistance = 0.5f;
    std::unique_ptr<Processor> _iBotCommandProcessor;
    std::int32_t processorCommandIndex = 0;  // the command the current processor plays
    // Processors replaced while one of them was running, with their command's index; kept as
    // spares once the update has returned.
    struct Retired {
        std::int32_t commandIndex;
        std::unique_ptr<Processor> processor;
    };
    std::vector<Retired> retired;
    // A finished processor per command, renewed on the command's next activation instead of
    // allocating a new one.
    std::vector<std::unique_ptr<Processor>> spares;
    const World::Levels::BotCommands::BotCommand* currentCommand = nullptr;  // owned by the level data
    std::int32_t currentCommandIndex = 0;
    float commandProgress = 0.0f;
    Engine::Ref<Engine::Transform> mainTransform;
    ActorPathMovement* pathMovement = nullptr;  // a component of the same bot, which outlives this copy
};

}  // namespace Game::Actors::AI
