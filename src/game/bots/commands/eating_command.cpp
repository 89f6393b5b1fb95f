#include "game/bots/commands/eating_command.h"

#include "game/authoring/json_view.h"
#include "game/authoring/name_reference.h"

#include "game/bots/commands/eating_command_processor.h"

namespace Game::World::Levels::BotCommands {

std::unique_ptr<BotCommandProcesors::IBotCommandProcessor> EatingCommand::GetProcessorInstance() const {
    return std::make_unique<BotCommandProcesors::EatingCommandProcessor>(*this);
}

bool EatingCommand::RenewProcessor(BotCommandProcesors::IBotCommandProcessor& processor) const {
    return RenewAs<BotCommandProcesors::EatingCommandProcessor>(processor, *this);
}

std::unique_ptr<BotCommand> EatingCommand::Clone() const {
    return std::make_unique<EatingCommand>(*this);
}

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
