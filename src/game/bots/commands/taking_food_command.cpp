#include "game/bots/commands/taking_food_command.h"

#include "game/authoring/json_view.h"
#include "game/authoring/name_reference.h"

namespace Game::World::Levels::BotCommands {

// Takes a portion from the food provider named "provider" onto the bot's dinner plate.
Authoring::CommandBuilder TakingFoodCommand::Read(const Authoring::JsonView& v,
                                                  Authoring::NameReferences& refs) {
    TakingFoodCommand c;
    c.FoodProvider = v.String("provider");
    Authoring::ReferToProp(refs, "FoodProvider", v, "provider", c.FoodProvider);
    return CopiesOf(c);
}

}  // namespace Game::World::Levels::BotCommands
