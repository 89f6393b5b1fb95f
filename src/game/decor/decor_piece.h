#pragma once

#include <memory>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "game/authoring/kinds.h"
#include "game/decor/surface_patterns.h"

namespace Engine::Render {
class Mesh;
}

namespace Game::Decor {

/// How a piece of decor stands in its level: its shape, its footprint and whether it is solid.
struct PieceLook {
    std::shared_ptr<Engine::Render::Mesh> mesh;  ///< local to the piece, base at y = 0, front +z
    glm::vec3 size{1.0f};                        ///< the box a collider fills
    bool collider = false;
    /// Drawn with the scene's surface material of this pattern; without, with a plain one.
    std::optional<FloorPattern> surface;
};

/// Builds one piece under the context's parent at the placement: its look is a static mesh on
/// the decor layer (merged with all other decor into the level's batches, dropped where the
/// render settings skip that layer); a solid piece also gets a box collider on the obstacle
/// layer, so bots' paths go round it, whether or not its look is drawn.
Engine::GameObject& BuildPiece(const Authoring::LevelBuildContext& ctx, const Authoring::PropPlacement& at,
                               const std::string& fallbackName, const PieceLook& look);

}  // namespace Game::Decor
