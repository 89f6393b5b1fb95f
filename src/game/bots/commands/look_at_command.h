#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "game/bots/bot_command.h"
#include "game/bots/commands/look_at_command_processor.h"

namespace Game::World::Levels::BotCommands {

/// Turns the bot to face `Target` over `Duration` seconds, about the vertical axis only.
class LookAtCommand : public BotCommandOf<LookAtCommand, BotCommandProcesors::LookAtCommandProcessor> {
  public:
    glm::vec3 Target{0.0f};  ///< world point to face
    float Duration = 0.0f;   ///< seconds

    /// Reads the command's keys; the builder makes copies of it.
    static Authoring::CommandBuilder Read(const Authoring::JsonView& v,
                                          Authoring::NameReferences& references);
};

}  // namespace Game::World::Levels::BotCommands
