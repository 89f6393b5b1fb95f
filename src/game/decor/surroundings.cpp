/*
 * Lays out the ground round a level's floor from rectangles measured outwards from the floor's
 * edges. Plain parts (lawn, road, kerb, hedges, trees) gather in one mesh whose colours are in its
 * vertices, while the walk and pavement get meshes of their own because they use textured
 * materials. Once all the shapes are drawn, one object is created under the parent with the plain
 * mesh, and the two textured parts become its children.
 */
#include "game/decor/surroundings.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/layers.h"
#include "engine/core/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/decor/decor_shapes.h"
#include "game/decor/shape_mesh.h"
#include "game/decor/surface_materials.h"
#include "game/decor/surface_patterns.h"

namespace Game::Decor {
namespace {

const glm::vec4 kLawn{0.3f, 0.46f, 0.24f, 1.0f};
const glm::vec4 kWalk{0.5f, 0.48f, 0.46f, 1.0f};
const glm::vec4 kAsphalt{0.2f, 0.2f, 0.22f, 1.0f};
const glm::vec4 kKerb{0.55f, 0.55f, 0.55f, 1.0f};
const glm::vec4 kLine{0.9f, 0.88f, 0.8f, 1.0f};
constexpr float kWalkWidth = 1.5f, kPavement = 2.0f, kRoad = 7.0f;

// Has no cap at 1, as the factors passed here come from EdgeLight and lie between 0.55 and 1.
glm::vec4 Scaled(const glm::vec4& c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

void Flat(ShapeMesh& m, const glm::vec2& a, const glm::vec2& b, float y, const glm::vec4& c) {
    const glm::vec4 corners[4] = {c, c, c, c};
    m.Patch({(a.x + b.x) / 2, y, (a.y + b.y) / 2}, b - a, corners);
}

// Compares the text, not the pointers. An unknown kind gives the first shape in the table, so the
// table must not be empty.
const DecorShape& ShapeOf(const char* kind) {
    for (const DecorShape& s : DecorShapes())
        if (std::string_view(s.kind) == kind)
            return s;
    return DecorShapes().front();
}

}  // namespace

Engine::GameObject& BuildSurroundings(Engine::Transform& parent, const glm::vec3& floorCenter,
                                      const glm::vec2& floorSize) {
    ShapeMesh m, walk, pavement;
    const glm::vec2 c{floorCenter.x, floorCenter.z};
    const glm::vec2 half = floorSize / 2.0f;
    const glm::vec2 lo = c - half, hi = c + half;
    const glm::vec2 walkLo = lo - kWalkWidth, walkHi = hi + kWalkWidth;
    // The flat layers are stacked a few millimetres apart so that they don't flicker against each
    // other: road +0.003, road line +0.006, walk +0.007. All stay below the floor, which is 0.03
    // above this height.
    const float ground = floorCenter.y - 0.03f;
    // South is towards -z. With the floor's edge at z = -10 the walk ends at -11.5, the pavement
    // at -13.5 and the road at -20.5.
    const float pavementEnd = lo.y - kWalkWidth - kPavement, roadEnd = pavementEnd - kRoad;
    const float x0 = lo.x - kSurroundingsReach, x1 = hi.x + kSurroundingsReach;
    // The lawn all round, but not under the building and its walk, nor under the street.
    {
        // Three columns by four rows. The reach must stay above 10.5, the depth of walk, pavement
        // and road together, or the z lines fall out of order.
        const float xs[] = {x0, walkLo.x, walkHi.x, x1};
        const float zs[] = {lo.y - kSurroundingsReach, roadEnd, walkLo.y, walkHi.y,
                            hi.y + kSurroundingsReach};
        // Row 1 is the street's strip and cell (1, 2) the building with its walk, which leaves 8
        // of the 12 cells as lawn.
        m.Grid(
            xs, zs, ground, [](float, float) { return kLawn; },
            [](std::size_t i, std::size_t j) { return j != 1 && !(i == 1 && j == 2); });
    }
    // The walk round the building (not under it), darker towards the lawn.
    {
        const float r = std::min(kEdgeShadeWidth, kWalkWidth);
        // The lines `r` in from the outer edge are where the light reaches its full value; without
        // them the darkening would blend over the whole width of the walk.
        const float xs[] = {walkLo.x, walkLo.x + r, lo.x, hi.x, walkHi.x - r, walkHi.x};
        const float zs[] = {walkLo.y, walkLo.y + r, lo.y, hi.y, walkHi.y - r, walkHi.y};
        walk.Grid(
            xs, zs, ground + 0.007f,
            [&](float x, float z) {
                // Measures to the outer edges only, so the walk stays fully lit beside the
                // building.
                return Scaled(kWalk,
                              EdgeLight(std::min({x - walkLo.x, walkHi.x - x, z - walkLo.y, walkHi.y - z})));
            },
            [](std::size_t i, std::size_t j) { return !(i == 2 && j == 2); });
    }
    // The street along the south side: a pavement, a kerb, the road with a dashed middle line.
    DrawFloor(pavement, {c.x, ground + 0.004f, lo.y - kWalkWidth - kPavement / 2}, {x1 - x0, kPavement},
              FloorPattern::Tiles, kWalk);
    m.Box({c.x, ground, pavementEnd}, {x1 - x0, 0.12f, 0.2f}, kKerb);
    Flat(m, {x0, roadEnd}, {x1, pavementEnd}, ground + 0.003f, kAsphalt);
    // Dashes are 2 long with gaps of 2 and start at multiples of 4: for x0 = -63 the first begins
    // at -64.
    for (float x = std::floor(x0 / 4) * 4; x < x1; x += 4.0f)
        Flat(m, {x, pavementEnd - kRoad / 2 - 0.08f}, {x + 2.0f, pavementEnd - kRoad / 2 + 0.08f},
             ground + 0.006f, kLine);
    // Hedges a little way out on the other three sides, trees beyond them.
    const DecorShape& hedge = ShapeOf("Hedge");
    // Only the colours of these two shapes are used; the sizes are set here.
    const DecorShape& tree = ShapeOf("Tree");
    const float gap = kWalkWidth + 2.0f;
    // Rows must run along x or z: the longer axis gives the length and the other is always 0.7
    // thick.
    auto hedgeRow = [&](glm::vec2 from, glm::vec2 to) {
        const glm::vec2 d = to - from;
        const float length = std::max(std::abs(d.x), std::abs(d.y));
        const glm::vec3 size =
            std::abs(d.x) > std::abs(d.y) ? glm::vec3(length, 1.0f, 0.7f) : glm::vec3(0.7f, 1.0f, length);
        m.Box({(from.x + to.x) / 2, ground, (from.y + to.y) / 2}, size * glm::vec3(1, 0.85f, 1), hedge.color);
    };
    hedgeRow({lo.x - gap, hi.y + gap}, {hi.x + gap, hi.y + gap});
    // The side rows begin at the walk's south edge, where the pavement starts, so they don't cross
    // the street.
    hedgeRow({lo.x - gap, lo.y - kWalkWidth}, {lo.x - gap, hi.y + gap});
    hedgeRow({hi.x + gap, lo.y - kWalkWidth}, {hi.x + gap, hi.y + gap});
    // Each part stands on the one below: the trunk ends at 1.4, the lower crown at 2.5 and the
    // upper at 3.3. Changing one height means moving the parts above it.
    auto treeAt = [&](float x, float z) {
        m.Cylinder({x, ground, z}, 0.14f, 1.4f, {0.38f, 0.26f, 0.16f, 1});
        m.Cylinder({x, ground + 1.4f, z}, 1.0f, 1.1f, tree.color, 10);
        m.Cylinder({x, ground + 2.5f, z}, 0.7f, 0.8f, {0.3f, 0.56f, 0.28f, 1}, 10);
    };
    // For a floor from x = -10 to 10 this runs from -16 to 16 and plants 7 trees.
    for (float x = lo.x - gap - 2.5f; x <= hi.x + gap + 2.5f; x += 5.0f)
        treeAt(x, hi.y + gap + 2.5f);
    // Stops at the hedge line, at least 2.5 short of the back row, so the corner trees' crowns of
    // radius 1 stay apart.
    for (float z = lo.y; z <= hi.y + gap; z += 5.0f) {
        treeAt(lo.x - gap - 2.5f, z);
        treeAt(hi.x + gap + 2.5f, z);
    }
    Engine::Scene& scene = parent.gameObject().scene();
    Engine::GameObject& o = scene.CreateObject("Surroundings", &parent);
    // White, so the vertex colours show unchanged.
    o.AddComponent<Engine::Render::MeshRenderer>(m.Build(), Engine::Render::Material::Lit(glm::vec4(1.0f)))
        .SetStatic(true);
    // The walk and pavement are textured; on the ground's layer the walk joins the floor's batch.
    SurfaceMaterials& surfaces = SurfaceMaterials::Of(scene);
    // Holds pointers to the meshes, so the tuples don't copy them.
    for (auto [name, mesh, pattern] : {std::tuple{"Walk", &walk, FloorPattern::Stone},
                                       std::tuple{"Pavement", &pavement, FloorPattern::Tiles}}) {
        Engine::GameObject& part = scene.CreateObject(name, &o.transform());
        part.SetLayer(Engine::Layers::Ground);
        part.AddComponent<Engine::Render::MeshRenderer>(mesh->Build(), surfaces.For(TextureOf(pattern)))
            .SetStatic(true);
    }
    return o;
}

}  // namespace Game::Decor
