/*
 * Collects the registration of the flow screens in one call, filling the view registry and the
 * transition step registry of `kinds`.
 */
#include "game/flow/flow_kinds.h"

#include "game/flow/screens/view_kinds.h"

namespace Game {

void RegisterFlowKinds(Authoring::Kinds& kinds) {
    UI::RegisterHomeViewKinds(kinds.views);
    UI::RegisterPlayViewKinds(kinds.views);
    UI::RegisterEndViewKinds(kinds.views);
    UI::RegisterRecordsViewKinds(kinds.views);
    UI::RegisterShopViewKinds(kinds.views);
    UI::RegisterWindowViewKinds(kinds.views);
    UI::RegisterTransitionStepKinds(kinds.transitionElements);
}

}  // namespace Game
