#include "game/content/content_kinds.h"

namespace Game::Content {

const ContentKinds& ContentKinds::Standard() {
    static const ContentKinds kinds = [] {
        ContentKinds k;
        RegisterStateKinds(k.states);
        RegisterCommandKinds(k.commands);
        RegisterPropKinds(k.props);
        RegisterAreaKinds(k.areas);
        RegisterHoldableKinds(k.holdables);
        RegisterViewKinds(k.views);
        RegisterTransitionElementKinds(k.transitionElements);
        return k;
    }();
    return kinds;
}

}  // namespace Game::Content
