#include "game/bots/commands/talk_command.h"

#include "game/authoring/json_view.h"

namespace Game::World::Levels::BotCommands {

// Plays "animatorTrigger" for "duration" seconds, smiling every "minSmileShowDelay" to
// "maxSmileShowDelay" seconds for "smileHideDelay" seconds; "holdable" puts an object of that
// type in the hand for the talk.
Authoring::CommandBuilder TalkCommand::Read(const Authoring::JsonView& v, Authoring::NameReferences&) {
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
            v.Problem("holdable",
                      "unknown holdable object '" + holdable + "' (known: Phone, Glass, FoodPlate)");
        }
    }
    return CopiesOf(c);
}

}  // namespace Game::World::Levels::BotCommands
