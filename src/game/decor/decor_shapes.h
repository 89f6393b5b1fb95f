#pragma once

#include <optional>
#include <span>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "game/decor/surface_patterns.h"

namespace Game::Decor {

class ShapeMesh;

/// The look of one kind of decor: its parts drawn into a mesh for a piece of `size` (x across,
/// y up, z deep; the front faces +z) in the main colour `color`.
struct DecorShape {
    const char* kind;
    glm::vec3 size;   ///< when the level gives none
    glm::vec4 color;  ///< when the level gives none
    /// Hung on a wall: its position is the middle of its bottom edge, its back on the wall.
    bool onWall;
    /// Lies flat on the floor or a wall, nothing to bump into: never solid.
    bool flat;
    void (*draw)(ShapeMesh& mesh, const glm::vec3& size, const glm::vec4& color);
    /// A floor laid over a room: drawn with the surface material of its pattern, not a plain one.
    std::optional<FloorPattern> surface = std::nullopt;
};

/// Every kind of decor, in name order: furniture, garden pieces and the floors laid over rooms.
std::span<const DecorShape> DecorShapes();

}  // namespace Game::Decor
