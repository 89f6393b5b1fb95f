#pragma once

#include "game/bots/bot_command.h"

namespace Game::World::Levels::BotCommands {
class FaceCommand;
}

namespace Game::World::Levels::BotCommandProcesors {

/// Starts the turn on activation; done 0.1 s after the turn's duration, like the other turns.
/// The turn is not stopped when the command is removed.
class FaceCommandProcessor : public IBotCommandProcessor {
  public:
    /// `command` is shared level data and outlives the processor.
    explicit FaceCommandProcessor(const BotCommands::FaceCommand& command) : _faceCommand(&command) {}

    void OnActivation(Actors::AI::PatrollingState& caller) override;
    void OnUpdate(float deltaTime, Actors::AI::PatrollingState& caller) override;
    void OnRemoved(Actors::AI::PatrollingState& caller) override;

  private:
    const BotCommands::FaceCommand* _faceCommand;
};

}  // namespace Game::World::Levels::BotCommandProcesors

namespace Game::World::Levels::BotCommands {

/// Turns the bot to the world heading `Heading` (degrees about y, as a spawn point's heading)
/// over `Duration` seconds, the shortest way. Unlike a relative turn, a patrol that comes back
/// to a post faces the same way each round, wherever its walk there ended.
class FaceCommand : public BotCommandOf<FaceCommand, BotCommandProcesors::FaceCommandProcessor> {
  public:
    float Heading = 0.0f;   ///< degrees
    float Duration = 0.3f;  ///< seconds

    /// Reads "heading" (required) and "duration" (default 0.3).
    static Authoring::CommandBuilder Read(const Authoring::JsonView& v,
                                          Authoring::NameReferences& references);
};

}  // namespace Game::World::Levels::BotCommands
