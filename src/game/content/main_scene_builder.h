#pragma once

#include <string>

namespace Engine {
class Scene;
}
namespace Engine::UI {
class SpriteRegistry;
}
namespace Game::Managers {
class GameManager;
}

namespace Game::Content {

class GameContent;

struct MainSceneOptions {
    /// Where the connectivity check goes ("https://..."); empty: no checks.
    std::string connectivityUrl;
    /// Sprites for the screens (not owned); null: plain rectangles.
    const Engine::UI::SpriteRegistry* sprites = nullptr;
};

/// Builds the game's main scene: the camera with its follow rig, the light, the path finder,
/// the main root UI with its windows, and the orchestrator with the managers in the order the
/// phases need (world, player, enemies, session, progress, screens, camera, services).
class MainSceneBuilder {
  public:
    /// `content` must outlive the scene. Returns the orchestrator (awake; its first frame inits
    /// the game and creates the first world).
    static Managers::GameManager& Build(Engine::Scene& scene, const GameContent& content,
                                        const MainSceneOptions& options = {});
};

}  // namespace Game::Content
