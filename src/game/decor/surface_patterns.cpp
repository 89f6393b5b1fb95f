#include "game/decor/surface_patterns.h"

#include <algorithm>
#include <array>

#include <glm/common.hpp>

#include "game/decor/shape_mesh.h"

namespace Game::Decor {
namespace {

glm::vec4 Scaled(const glm::vec4& c, float f) {
    return {std::min(c.r * f, 1.0f), std::min(c.g * f, 1.0f), std::min(c.b * f, 1.0f), c.a};
}

// A flat patch from `lo` to `hi` (x, z) at height `y` in `color`, darker towards its edges: a
// three by three grid whose outer ring is as wide as the darkening.
void EdgeShadedPatch(ShapeMesh& mesh, glm::vec2 lo, glm::vec2 hi, float y, const glm::vec4& color) {
    const glm::vec2 ring = glm::min(glm::vec2(kEdgeShadeWidth), (hi - lo) / 2.0f);
    const std::array<float, 4> xs{lo.x, lo.x + ring.x, hi.x - ring.x, hi.x};
    const std::array<float, 4> zs{lo.y, lo.y + ring.y, hi.y - ring.y, hi.y};
    mesh.Grid(xs, zs, y, [&](float x, float z) {
        return Scaled(color, EdgeLight(std::min({x - lo.x, hi.x - x, z - lo.y, hi.y - z})));
    });
}

}  // namespace

Engine::Render::SurfacePattern TextureOf(FloorPattern pattern) {
    using Engine::Render::SurfacePattern;
    switch (pattern) {
        case FloorPattern::Tiles:
            return SurfacePattern::Tiles;
        case FloorPattern::Planks:
            return SurfacePattern::Planks;
        case FloorPattern::Carpet:
            return SurfacePattern::Carpet;
        case FloorPattern::Stone:
            break;
    }
    return SurfacePattern::Stone;
}

float EdgeLight(float distance) {
    const float t = std::clamp(distance / kEdgeShadeWidth, 0.0f, 1.0f);
    return 0.55f + 0.45f * t * t * (3 - 2 * t);
}

void DrawFloor(ShapeMesh& mesh, const glm::vec3& center, const glm::vec2& size, FloorPattern pattern,
               const glm::vec4& color) {
    const glm::vec2 lo{center.x - size.x / 2, center.z - size.y / 2}, hi = lo + size;
    if (pattern == FloorPattern::Carpet) {
        // A border band of a darker shade round the field, the field just above it.
        const float band = std::min(0.25f, std::min(size.x, size.y) / 8);
        EdgeShadedPatch(mesh, lo, hi, center.y, Scaled(color, 0.62f));
        EdgeShadedPatch(mesh, lo + band, hi - band, center.y + 0.002f, color);
        return;
    }
    // At the height the laid pieces had above their joints.
    EdgeShadedPatch(mesh, lo, hi, center.y + 0.002f, color);
}

WallLook BrickWall(const glm::vec3& size, const glm::vec4& color) {
    constexpr float skirting = 0.12f, proud = 0.004f;
    // Bricks darken towards the floor up to this height: the light floor and wall hide from
    // each other. The darkening is linear, so rows of vertices at its ends draw it exactly.
    constexpr float darkUpTo = 0.8f;
    auto shadeAt = [&](float y) { return Scaled(color, 0.7f + 0.3f * std::clamp(y / darkUpTo, 0.0f, 1.0f)); };
    const float rows[3] = {0.0f, std::min(darkUpTo, size.y), size.y};
    const std::span<const float> ys(rows, size.y > darkUpTo ? 3 : 2);
    const glm::vec4 shades[3] = {shadeAt(rows[0]), shadeAt(rows[1]), shadeAt(rows[2])};
    const std::span<const glm::vec4> colors(shades, ys.size());

    ShapeMesh bricks;
    for (const float side : {-1.0f, 1.0f}) {
        bricks.Bands({side * size.x / 2, 0, 0}, size.z, {side, 0, 0}, ys, colors);
        bricks.Bands({0, 0, side * size.z / 2}, size.x, {0, 0, side}, ys, colors);
    }
    ShapeMesh trim;
    const glm::vec4 top[4] = {Scaled(color, 0.72f), Scaled(color, 0.72f), Scaled(color, 0.72f),
                              Scaled(color, 0.72f)};
    trim.Patch({0, size.y, 0}, {size.x, size.z}, top);
    for (const float side : {-1.0f, 1.0f})
        trim.Panel({side * (size.x / 2 + proud), skirting / 2, 0}, {size.z, skirting}, {side, 0, 0},
                   Scaled(color, 0.38f));
    return {bricks.Build(), trim.Build()};
}

}  // namespace Game::Decor
