#pragma once

#include <memory>

#include "game/bots/bot_command.h"

namespace Game::World::Levels::BotCommands {

/// Turns the bot by `RotationAngle` degrees about its own vertical axis over `Duration` seconds.
class RotateCommand : public BotCommand {
  public:
    float RotationAngle = 180.0f;  ///< degrees, added to the current heading
    float Duration = 0.3f;         ///< seconds

    /// Reads the command's keys; the builder makes copies of it.
    static Authoring::CommandBuilder Read(const Authoring::JsonView& v,
                                          Authoring::NameReferences& references);

    std::unique_ptr<BotCommandProcesors::IBotCommandProcessor> GetProcessorInstance() const override;
    bool RenewProcessor(BotCommandProcesors::IBotCommandProcessor& processor) const override;
    std::unique_ptr<BotCommand> Clone() const override;
};

}  // namespace Game::World::Levels::BotCommands
