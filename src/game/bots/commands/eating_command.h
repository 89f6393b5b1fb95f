#pragma once

#include <memory>
#include <string>

#include "engine/ui/sprite.h"
#include "game/bots/bot_command.h"
#include "game/bots/commands/eating_command_processor.h"

namespace Game::World::Levels::BotCommands {

/// Waits idle at the food receiver named `FoodReceiver` for the rest of the run. When the player
/// delivers poisoned food there, the bot eats it and dies 3 seconds later, wherever it is by then.
/// Never done by itself.
class EatingCommand : public BotCommandOf<EatingCommand, BotCommandProcesors::EatingCommandProcessor> {
  public:
    /// The name of the level's food receiver, as its object is named.
    std::string FoodReceiver;
    /// Trigger set on the bot's animation controller when it starts eating.
    std::string EatAnimationTrigger;
    /// The marker shown 1 second into the meal (non-owning; sprites live in the sprite registry).
    /// Null: one of the bot's own angry markers.
    const Engine::UI::Sprite* PoisonedSprite = nullptr;

    /// Reads the command's keys; the builder makes copies of it.
    static Authoring::CommandBuilder Read(const Authoring::JsonView& v,
                                          Authoring::NameReferences& references);
};

}  // namespace Game::World::Levels::BotCommands
