#include "game/decor/surface_patterns.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "game/decor/shape_mesh.h"

namespace Game::Decor {
namespace {

glm::vec4 Scaled(const glm::vec4& c, float f) {
    return {std::min(c.r * f, 1.0f), std::min(c.g * f, 1.0f), std::min(c.b * f, 1.0f), c.a};
}

// A small repeatable variation in 0..1 for a pair of cell numbers.
float Jitter(int a, int b) {
    const unsigned h = static_cast<unsigned>(a) * 73856093u ^ static_cast<unsigned>(b) * 19349663u;
    return static_cast<float>((h ^ (h >> 13)) % 1000u) / 999.0f;
}

// How light the floor is at a distance `d` from the nearest edge: darkest at the wall.
float EdgeLight(float d) {
    const float t = std::clamp(d / 0.6f, 0.0f, 1.0f);
    return 0.55f + 0.45f * t * t * (3 - 2 * t);
}

struct Cells {
    glm::vec2 cell;  // size of one piece
    float joint;     // gap between pieces
    float stagger;   // of every other row, in pieces
};

Cells CellsOf(FloorPattern p) {
    switch (p) {
        case FloorPattern::Tiles:
            return {{0.6f, 0.6f}, 0.025f, 0.0f};
        case FloorPattern::Planks:
            return {{1.2f, 0.2f}, 0.012f, 0.5f};
        case FloorPattern::Stone:
            return {{0.9f, 0.6f}, 0.04f, 0.5f};
        case FloorPattern::Carpet:
            break;
    }
    return {{0.5f, 0.5f}, 0.0f, 0.0f};
}

// The shade of the piece in row `row`, column `col`.
float PieceShade(FloorPattern p, int row, int col) {
    const float j = Jitter(row, col);
    switch (p) {
        case FloorPattern::Tiles:
            return ((row + col) % 2 == 0 ? 1.0f : 0.86f) + 0.04f * j;
        case FloorPattern::Planks:
            return 0.85f + 0.25f * j;
        case FloorPattern::Stone:
            return 0.88f + 0.18f * j;
        case FloorPattern::Carpet:
            break;
    }
    return 1.0f;
}

}  // namespace

void DrawFloor(ShapeMesh& mesh, const glm::vec3& center, const glm::vec2& size, FloorPattern pattern,
               const glm::vec4& color) {
    const glm::vec2 lo{center.x - size.x / 2, center.z - size.y / 2};
    auto light = [&](float x, float z) {
        const float d = std::min({x - lo.x, lo.x + size.x - x, z - lo.y, lo.y + size.y - z});
        return EdgeLight(d);
    };
    // One flat rectangle from a to b (x, z) at height y, `shade` times the edge light.
    auto rect = [&](glm::vec2 a, glm::vec2 b, float y, const glm::vec4& c) {
        a = glm::max(a, lo);
        b = glm::min(b, lo + size);
        if (b.x <= a.x || b.y <= a.y)
            return;
        const glm::vec4 corners[4] = {Scaled(c, light(a.x, a.y)), Scaled(c, light(b.x, a.y)),
                                      Scaled(c, light(b.x, b.y)), Scaled(c, light(a.x, b.y))};
        mesh.Patch({(a.x + b.x) / 2, y, (a.y + b.y) / 2}, b - a, corners);
    };
    if (pattern == FloorPattern::Carpet) {
        // A border band round a plain field, in squares of half a unit so the edge darkening shows.
        const float band = std::min(0.25f, std::min(size.x, size.y) / 8);
        const float step = 0.5f;
        for (float x = lo.x; x < lo.x + size.x - 1e-4f; x += step)
            for (float z = lo.y; z < lo.y + size.y - 1e-4f; z += step)
                rect({x, z}, {x + step, z + step}, center.y, Scaled(color, 0.62f));
        for (float x = lo.x + band; x < lo.x + size.x - band - 1e-4f; x += step)
            for (float z = lo.y + band; z < lo.y + size.y - band - 1e-4f; z += step)
                rect({x, z},
                     {std::min(x + step, lo.x + size.x - band), std::min(z + step, lo.y + size.y - band)},
                     center.y + 0.002f, color);
        return;
    }
    const Cells c = CellsOf(pattern);
    // The joints: the whole patch in a dark shade, the pieces just above it.
    for (float x = lo.x; x < lo.x + size.x - 1e-4f; x += 1.0f)
        for (float z = lo.y; z < lo.y + size.y - 1e-4f; z += 1.0f)
            rect({x, z}, {x + 1.0f, z + 1.0f}, center.y, Scaled(color, 0.5f));
    const int rows = static_cast<int>(std::ceil(size.y / c.cell.y));
    for (int row = 0; row < rows; ++row) {
        const float z = lo.y + static_cast<float>(row) * c.cell.y;
        const float shift = (row % 2) * c.stagger * c.cell.x;
        const int cols = static_cast<int>(std::ceil((size.x + shift) / c.cell.x));
        for (int col = 0; col < cols; ++col) {
            const float x = lo.x - shift + static_cast<float>(col) * c.cell.x;
            rect({x + c.joint / 2, z + c.joint / 2}, {x + c.cell.x - c.joint / 2, z + c.cell.y - c.joint / 2},
                 center.y + 0.002f, Scaled(color, PieceShade(pattern, row, col)));
        }
    }
}

std::shared_ptr<Engine::Render::Mesh> BrickWall(const glm::vec3& size, const glm::vec4& color) {
    ShapeMesh mesh;
    const glm::vec4 mortar = Scaled(color, 0.72f);
    mesh.Box({0, 0, 0}, size, mortar);
    const glm::vec2 brick{0.5f, 0.2f};
    const float joint = 0.02f, skirting = 0.12f, proud = 0.004f;
    // A dark skirting along the floor, then courses of bricks up to the top.
    for (const float side : {-1.0f, 1.0f}) {
        const glm::vec3 normal{side, 0, 0};
        const float face = side * (size.x / 2 + proud);
        mesh.Panel({face, skirting / 2, 0}, {size.z, skirting}, normal, Scaled(color, 0.38f));
        const int courses = static_cast<int>((size.y - skirting) / brick.y);
        for (int row = 0; row < courses; ++row) {
            const float y = skirting + (static_cast<float>(row) + 0.5f) * brick.y;
            // Brick faces darken towards the floor: the light the floor and wall hide from each other.
            const float low = std::clamp(y / 0.8f, 0.0f, 1.0f);
            const float shift = (row % 2) * brick.x / 2;
            for (float z = -size.z / 2 - shift; z < size.z / 2; z += brick.x) {
                const float a = std::max(z + joint / 2, -size.z / 2),
                            b = std::min(z + brick.x - joint / 2, size.z / 2);
                if (b - a < 0.02f)
                    continue;
                const float shade =
                    (0.9f + 0.2f * Jitter(row, static_cast<int>(std::floor(z * 2)))) * (0.7f + 0.3f * low);
                mesh.Panel({face, y, (a + b) / 2}, {b - a, brick.y - joint}, normal, Scaled(color, shade));
            }
        }
    }
    return mesh.Build();
}

}  // namespace Game::Decor
