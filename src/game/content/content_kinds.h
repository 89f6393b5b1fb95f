#pragma once

#include "game/authoring/content_problems.h"
#include "game/authoring/json_view.h"
#include "game/authoring/kinds.h"
#include "game/authoring/name_reference.h"

namespace Game::Content {

using Authoring::AreaBuilder;
using Authoring::CommandBuilder;
using Authoring::ContentError;
using Authoring::ContentProblem;
using Authoring::ContentProblems;
using Authoring::DecorBuilder;
using Authoring::HoldableBuilder;
using Authoring::JsonView;
using Authoring::KindRegistry;
using Authoring::LevelBuildContext;
using Authoring::NameReference;
using Authoring::NameReferences;
using Authoring::PropBuilder;
using Authoring::PropPlacement;
using Authoring::Refer;
using Authoring::StateBuilder;
using Authoring::TransitionElementBuilder;
using Authoring::TransitionHold;
using Authoring::ViewBuilder;

/// The authored kinds the game reads content through.
struct ContentKinds : Authoring::Kinds {
    /// The game's own kinds: every folder's registrations.
    static const ContentKinds& Standard();
};

}  // namespace Game::Content
