#pragma once

#include "game/authoring/kinds.h"

namespace Game::UI {

/// The views a window's elements may carry, by the windows they serve; parts of
/// `RegisterFlowKinds`.
/// Registers the home window's views.
void RegisterHomeViewKinds(Authoring::KindRegistry<Authoring::ViewBuilder>& registry);
/// Registers the end windows' views.
void RegisterEndViewKinds(Authoring::KindRegistry<Authoring::ViewBuilder>& registry);
/// Registers the play-time window's views.
void RegisterPlayViewKinds(Authoring::KindRegistry<Authoring::ViewBuilder>& registry);
/// Registers the win window's objectives and the level select.
void RegisterRecordsViewKinds(Authoring::KindRegistry<Authoring::ViewBuilder>& registry);
/// Registers the shop's list.
void RegisterShopViewKinds(Authoring::KindRegistry<Authoring::ViewBuilder>& registry);
/// Registers the guide arrow, the pause views and the window buttons.
void RegisterWindowViewKinds(Authoring::KindRegistry<Authoring::ViewBuilder>& registry);
/// Registers the steps of window transitions (state, fade, scale, move, set active).
void RegisterTransitionStepKinds(Authoring::KindRegistry<Authoring::TransitionElementBuilder>& registry);

}  // namespace Game::UI
