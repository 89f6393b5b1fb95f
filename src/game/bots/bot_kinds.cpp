/*
 * Fills the registries that turn a kind name in authored data into a builder. Patrol commands are
 * registered here, each name paired with its class's `Read`, while states and areas are delegated
 * to their own functions.
 */
#include "game/bots/bot_kinds.h"

#include "game/bots/commands/eating_command.h"
#include "game/bots/commands/face_command.h"
#include "game/bots/commands/hold_command.h"
#include "game/bots/commands/look_at_command.h"
#include "game/bots/commands/move_command.h"
#include "game/bots/commands/putting_food_command.h"
#include "game/bots/commands/rotate_command.h"
#include "game/bots/commands/taking_food_command.h"
#include "game/bots/commands/talk_command.h"

namespace Game {

void RegisterBotKinds(Authoring::Kinds& kinds) {
    using namespace World::Levels::BotCommands;
    RegisterBotStateKinds(kinds.states);
    // `Read` is passed uncalled. The string, not the class name, is the key: "TakeFood" leads to
    // `TakingFoodCommand`, so renaming a class leaves the key alone.
    kinds.commands.Register("Move", MoveCommand::Read);
    kinds.commands.Register("Rotate", RotateCommand::Read);
    kinds.commands.Register("LookAt", LookAtCommand::Read);
    kinds.commands.Register("Hold", HoldCommand::Read);
    kinds.commands.Register("Face", FaceCommand::Read);
    kinds.commands.Register("Talk", TalkCommand::Read);
    kinds.commands.Register("TakeFood", TakingFoodCommand::Read);
    kinds.commands.Register("PutFood", PuttingFoodCommand::Read);
    kinds.commands.Register("Eat", EatingCommand::Read);
    RegisterAreaKinds(kinds.areas);
}

}  // namespace Game
