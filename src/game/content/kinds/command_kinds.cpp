#include <string>

#include "game/base/holdable_object_type.h"
#include "game/bots/bot_command.h"
#include "game/bots/commands/eating_command.h"
#include "game/bots/commands/hold_command.h"
#include "game/bots/commands/look_at_command.h"
#include "game/bots/commands/move_command.h"
#include "game/bots/commands/putting_food_command.h"
#include "game/bots/commands/rotate_command.h"
#include "game/bots/commands/taking_food_command.h"
#include "game/bots/commands/talk_command.h"
#include "game/content/content_kinds.h"

namespace Game::Content {
namespace {

using namespace World::Levels::BotCommands;

// A duration in seconds: required unless a fallback is given, never negative.
float ReadDuration(const JsonView& v, const char* key) {
    const float seconds = v.Number(key);
    if (seconds < 0.0f)
        v.Problem(key, "a duration cannot be negative");
    return seconds;
}

float ReadDuration(const JsonView& v, const char* key, float fallback) {
    const float seconds = v.Number(key, fallback);
    if (seconds < 0.0f)
        v.Problem(key, "a duration cannot be negative");
    return seconds;
}

// The builder of a command whose fields are all read: each build is a copy of `command`.
template <class T>
CommandBuilder CopiesOf(const T& command) {
    return [command] { return command.Clone(); };
}

}  // namespace

void RegisterCommandKinds(KindRegistry<CommandBuilder>& registry) {
    // Walks to "target"; "speed" (world units per second) defaults to the bot's own move speed.
    registry.Register("Move", [](const JsonView& v, NameReferences&) -> CommandBuilder {
        MoveCommand c;
        c.Target = v.Vec3("target");
        if (v.Has("speed")) {
            c.Speed = v.Number("speed");
            if (c.Speed <= 0.0f)
                v.Problem("speed", "a walking speed must be positive");
        }
        return CopiesOf(c);
    });
    // Turns by "rotationAngle" degrees (default 180) over "duration" seconds (default 0.3).
    registry.Register("Rotate", [](const JsonView& v, NameReferences&) -> CommandBuilder {
        RotateCommand c;
        c.RotationAngle = v.Number("rotationAngle", c.RotationAngle);
        c.Duration = ReadDuration(v, "duration", c.Duration);
        return CopiesOf(c);
    });
    // Turns to face "target" over "duration" seconds.
    registry.Register("LookAt", [](const JsonView& v, NameReferences&) -> CommandBuilder {
        LookAtCommand c;
        c.Target = v.Vec3("target");
        c.Duration = ReadDuration(v, "duration");
        return CopiesOf(c);
    });
    // Stands for "duration" seconds.
    registry.Register("Hold", [](const JsonView& v, NameReferences&) -> CommandBuilder {
        HoldCommand c;
        c.Duration = ReadDuration(v, "duration");
        return CopiesOf(c);
    });
    // Plays "animatorTrigger" for "duration" seconds, smiling every "minSmileShowDelay" to
    // "maxSmileShowDelay" seconds for "smileHideDelay" seconds; "holdable" puts an object of that
    // type in the hand for the talk.
    registry.Register("Talk", [](const JsonView& v, NameReferences&) -> CommandBuilder {
        TalkCommand c;
        c.AnimatorTrigger = v.String("animatorTrigger");
        if (c.AnimatorTrigger.empty() && v.Has("animatorTrigger"))
            v.Problem("animatorTrigger", "a talk needs an animation trigger");
        c.Duration = ReadDuration(v, "duration");
        c.MinSmileShowDelay = ReadDuration(v, "minSmileShowDelay", 1.0f);
        c.MaxSmileShowDelay = ReadDuration(v, "maxSmileShowDelay", c.MinSmileShowDelay);
        if (c.MaxSmileShowDelay < c.MinSmileShowDelay)
            v.Problem("maxSmileShowDelay", "the longest smile delay is shorter than the shortest");
        c.SmileHideDelay = ReadDuration(v, "smileHideDelay", 0.5f);
        if (v.Has("holdable")) {
            const std::string holdable = v.String("holdable");
            if (const auto type = Actors::ParseHoldableObjectType(holdable)) {
                c.spawnHoldableOnStart = true;
                c.holdableType = *type;
            } else {
                v.Problem("holdable", "unknown holdable object '" + holdable + "' (known: Phone, Glass, FoodPlate)");
            }
        }
        return CopiesOf(c);
    });
    // Takes a portion from the food provider named "provider" onto the bot's dinner plate.
    registry.Register("TakeFood", [](const JsonView& v, NameReferences& refs) -> CommandBuilder {
        TakingFoodCommand c;
        c.FoodProvider = v.String("provider");
        Authoring::ReferToProp(refs, "FoodProvider", v, "provider", c.FoodProvider);
        return CopiesOf(c);
    });
    // Sets the food on the bot's dinner plate down at the food receiver named "receiver".
    registry.Register("PutFood", [](const JsonView& v, NameReferences& refs) -> CommandBuilder {
        PuttingFoodCommand c;
        c.FoodReceiver = v.String("receiver");
        Authoring::ReferToProp(refs, "FoodReceiver", v, "receiver", c.FoodReceiver);
        return CopiesOf(c);
    });
    // Waits at the food receiver named "receiver" and eats what the player serves there, playing
    // "eatTrigger" (default "eating").
    registry.Register("Eat", [](const JsonView& v, NameReferences& refs) -> CommandBuilder {
        EatingCommand c;
        c.FoodReceiver = v.String("receiver");
        Authoring::ReferToProp(refs, "FoodReceiver", v, "receiver", c.FoodReceiver);
        c.EatAnimationTrigger = v.String("eatTrigger", "eating");
        if (c.EatAnimationTrigger.empty())
            v.Problem("eatTrigger", "eating needs an animation trigger");
        return CopiesOf(c);
    });
}

}  // namespace Game::Content
