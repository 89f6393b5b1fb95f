#include "game/bots/commands/putting_food_command.h"

#include "game/authoring/json_view.h"
#include "game/authoring/name_reference.h"

namespace Game::World::Levels::BotCommands {

// Sets the food on the bot's dinner plate down at the food receiver named "receiver".
Authoring::CommandBuilder PuttingFoodCommand::Read(const Authoring::JsonView& v,
                                                   Authoring::NameReferences& refs) {
    PuttingFoodCommand c;
    c.FoodReceiver = v.String("receiver");
    Authoring::ReferToProp(refs, "FoodReceiver", v, "receiver", c.FoodReceiver);
    return CopiesOf(c);
}

}  // namespace Game::World::Levels::BotCommands
