#pragma once

#include <memory>
#include <string>
#include <vector>
#include "engine/ui/sprite.h"
#include "game/base/holdable_object_type.h"

#include "game/bots/bot_command.h"
#include "game/bots/commands/talk_command_processor.h"

namespace Game::World::Levels::BotCommands {

/// Plays a talking animation for `Duration` seconds, showing a random smile now and then, optionally
/// with an object in the hand.
class TalkCommand : public BotCommandOf<TalkCommand, BotCommandProcesors::TalkCommandProcessor> {
  public:
    /// Seconds between smiles: drawn anew in [min, max] after each smile.
    float MinSmileShowDelay = 0.0f;
    float MaxSmileShowDelay = 0.0f;
    /// Seconds a smile stays up.
    float SmileHideDelay = 0.0f;
    /// The smiles to pick from (non-owning; sprites live in the sprite registry). Empty: the
    /// bot's own happy markers.
    std::vector<const Engine::UI::Sprite*> RandomSmiles;
    /// Trigger set on the bot's animation controller when the talk starts.
    std::string AnimatorTrigger;
    float Duration = 0.0f;  ///< seconds
    /// Whether the bot holds a `holdableType` object while it talks.
    bool spawnHoldableOnStart = false;
    Actors::HoldableObjectType holdableType = Actors::HoldableObjectType::Phone;

    /// Reads the command's keys; the builder makes copies of it.
    static Authoring::CommandBuilder Read(const Authoring::JsonView& v,
                                          Authoring::NameReferences& references);
};

}  // namespace Game::World::Levels::BotCommands
