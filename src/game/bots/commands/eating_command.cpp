#include "game/bots/commands/eating_command.h"

#include "game/authoring/json_view.h"
#include "game/authoring/name_reference.h"

namespace Game::World::Levels::BotCommands {

// Waits at the food receiver named "receiver" and eats what the player serves there, playing
// "eatTrigger" (default "eating").
Authoring::CommandBuilder EatingCommand::Read(const Authoring::JsonView& v, Authoring::NameReferences& refs) {
    EatingCommand c;
    c.FoodReceiver = v.String("receiver");
    Authoring::ReferToProp(refs, "FoodReceiver", v, "receiver", c.FoodReceiver);
    c.EatAnimationTrigger = v.String("eatTrigger", "eating");
    if (c.EatAnimationTrigger.empty())
        v.Problem("eatTrigger", "eating needs an animation trigger");
    return CopiesOf(c);
}

}  // namespace Game::World::Levels::BotCommands
