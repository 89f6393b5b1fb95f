#include "game/bots/commands/taking_food_command.h"

#include "game/authoring/json_view.h"
#include "game/authoring/name_reference.h"

#include "game/bots/commands/taking_food_command_processor.h"

namespace Game::World::Levels::BotCommands {

std::unique_ptr<BotCommandProcesors::IBotCommandProcessor> TakingFoodCommand::GetProcessorInstance() const {
    return std::make_unique<BotCommandProcesors::TakingFoodCommandProcessor>(*this);
}

bool TakingFoodCommand::RenewProcessor(BotCommandProcesors::IBotCommandProcessor& processor) const {
    return RenewAs<BotCommandProcesors::TakingFoodCommandProcessor>(processor, *this);
}

std::unique_ptr<BotCommand> TakingFoodCommand::Clone() const {
    return std::make_unique<TakingFoodCommand>(*this);
}

// Takes a portion from the food provider named "provider" onto the bot's dinner plate.
Authoring::CommandBuilder TakingFoodCommand::Read(const Authoring::JsonView& v,
                                                  Authoring::NameReferences& refs) {
    TakingFoodCommand c;
    c.FoodProvider = v.String("provider");
    Authoring::ReferToProp(refs, "FoodProvider", v, "provider", c.FoodProvider);
    return CopiesOf(c);
}

}  // namespace Game::World::Levels::BotCommands
