#include "game/bots/bot_command.h"
#include "game/content/content_kinds.h"

namespace Game::Content {

void RegisterCommandKinds(KindRegistry<CommandBuilder>& registry) {
    (void)registry;
}

}  // namespace Game::Content
