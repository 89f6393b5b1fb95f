/*
 * Reads durations in seconds from authored data, reporting negative ones against their key; zero
 * passes.
 */
#include "game/bots/bot_command.h"

#include "game/authoring/json_view.h"

namespace Game::World::Levels::BotCommands {

float ReadDuration(const Authoring::JsonView& value, const char* key) {
    const float seconds = value.Number(key);
    if (seconds < 0.0f)
        value.Problem(key, "a duration cannot be negative");
    return seconds;
}

float ReadDuration(const Authoring::JsonView& value, const char* key, float fallback) {
    const float seconds = value.Number(key, fallback);
    // Checked after the fallback is applied, so a negative `fallback` is reported too.
    if (seconds < 0.0f)
        value.Problem(key, "a duration cannot be negative");
    return seconds;
}

}  // namespace Game::World::Levels::BotCommands
