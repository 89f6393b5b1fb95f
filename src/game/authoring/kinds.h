#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/prefab.h"
#include "game/authoring/kind_registry.h"

namespace Engine {
class GameObject;
}
namespace Game::Actors {
struct ActorSkinData;
struct Attire;
}  // namespace Game::Actors
namespace Game::Actors::AI {
class AIState;
}
namespace Game::World::Levels::BotCommands {
class BotCommand;
}
namespace WindowedUI::Core {
class WindowBuildContext;
class WindowView;
}  // namespace WindowedUI::Core
namespace WindowedUI::Transitions {
class TweenTransition;
}

namespace Game::Authoring {

/// What the level's builders may use while they build a level's content.
struct LevelBuildContext {
    /// The object the thing is built under.
    Engine::GameObject& parent;
    /// The catalog's skin of this name, or null.
    std::function<const Actors::ActorSkinData*(const std::string&)> skins;
    /// The catalog's attire of this name, or null.
    std::function<const Actors::Attire*(const std::string&)> attire;
};

/// Where a prop stands in its level (the keys every prop has).
struct PropPlacement {
    std::string name;
    glm::vec3 position{0.0f};
    float heading = 0.0f;  ///< degrees
};

/// Which stage of its window a transition holds until it releases it.
enum class TransitionHold { None, Open, Close };

/// A fresh state asset, for a bot template's state dictionary.
using StateBuilder = std::function<std::unique_ptr<Actors::AI::AIState>()>;
/// A fresh patrol command, for a bot description.
using CommandBuilder = std::function<std::unique_ptr<World::Levels::BotCommands::BotCommand>()>;
/// Builds a prop into a level.
using PropBuilder = std::function<void(const LevelBuildContext&, const PropPlacement&)>;
/// Builds a piece of decor into a level, where it is placed as a prop is.
using DecorBuilder = std::function<void(const LevelBuildContext&, const PropPlacement&)>;
/// Builds an area volume into a level.
using AreaBuilder = std::function<void(const LevelBuildContext&)>;
/// The template of a held object.
using HoldableBuilder = std::function<Engine::Prefab()>;
/// Adds a game view to a window being built, on the element named.
using ViewBuilder = std::function<WindowedUI::Core::WindowView&(const WindowedUI::Core::WindowBuildContext&,
                                                                const std::string& element)>;
/// Adds one element to a window transition that holds `hold`.
using TransitionElementBuilder =
    std::function<void(WindowedUI::Transitions::TweenTransition&, TransitionHold hold)>;

/// Every sort of authored kind, one registry per sort. Each game folder registers the kinds
/// whose types it holds (its `Register<Folder>Kinds`); the loader reads content through them.
struct Kinds {
    KindRegistry<StateBuilder> states{"state type"};
    KindRegistry<CommandBuilder> commands{"command type"};
    KindRegistry<PropBuilder> props{"prop type"};
    KindRegistry<DecorBuilder> decor{"decor type"};
    KindRegistry<AreaBuilder> areas{"area type"};
    KindRegistry<HoldableBuilder> holdables{"holdable object"};
    KindRegistry<ViewBuilder> views{"view"};
    KindRegistry<TransitionElementBuilder> transitionElements{"transition step"};
};

}  // namespace Game::Authoring
