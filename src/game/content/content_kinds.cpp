#include "game/content/content_kinds.h"

#include "game/actors/actor_kinds.h"
#include "game/bots/bot_kinds.h"
#include "game/decor/decor_kinds.h"
#include "game/flow/flow_kinds.h"
#include "game/props/prop_kinds.h"

namespace Game::Content {

const ContentKinds& ContentKinds::Standard() {
    static const ContentKinds kinds = [] {
        ContentKinds k;
        RegisterBotKinds(k);
        RegisterPropKinds(k);
        RegisterDecorKinds(k);
        RegisterActorKinds(k);
        RegisterFlowKinds(k);
        return k;
    }();
    return kinds;
}

}  // namespace Game::Content
