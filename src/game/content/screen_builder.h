#pragma once

#include "game/content/catalog_desc.h"
#include "windowed_ui/core/window_builder.h"

namespace Engine::UI {
class SpriteRegistry;
}

namespace Game::Content {

class GameContent;

/// Turns the catalog's window descriptions into the main root UI's description: each window's
/// element tree, its game views wired to the elements they name, and its transitions.
class ScreenBuilder {
  public:
    static WindowedUI::Core::RootDescription Describe(const GameContent& content);
    /// The canvas element of one authored element (and its subtree).
    static Engine::UI::ElementDescription Element(const ElementDesc& element);
};

}  // namespace Game::Content
