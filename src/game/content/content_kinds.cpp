/*
 * Fills one shared set of registries, a registration function per sort, and notes names to be
 * resolved once everything is read.
 */
#include "game/content/content_kinds.h"

namespace Game::Content {

const ContentKinds& ContentKinds::Standard() {
    // Built on the first call only; later calls return the same object.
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

void Refer(NameReferences& references, NameReference::Kind kind, const JsonView& value, const char* key,
           const std::string& name) {
    // Key "skin" under "/player" gives "/player/skin".
    references.push_back({kind, name, value.File(), value.Pointer() + "/" + key});
}

}  // namespace Game::Content
