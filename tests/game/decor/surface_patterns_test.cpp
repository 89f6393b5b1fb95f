// Level surfaces as textured patches: floors stay within their rectangle and darken towards its
// edges, walls darken towards the floor under a plain top and skirting, and each costs a few
// vertices whatever its size (the bricks and flags are the texture's, not the mesh's).
#include <algorithm>
#include <cstddef>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/decor/shape_mesh.h"
#include "game/decor/surface_patterns.h"
#include "game/decor/surroundings.h"

namespace {

using Engine::Render::Vertex;
using Game::Decor::FloorPattern;

// Sums the three colour channels and leaves alpha out, so {0.6, 0.5, 0.4, 1} gives 1.5. The tests
// mostly compare two such sums as a ratio, so the sum needs no scaling to 1.
float Brightness(const glm::vec4& c) {
    return c.r + c.g + c.b;
}

// One floor to lay: size.x runs along the world's x and size.y along its z, and the name labels a
// failure.
struct Laid {
    const char* name;
    FloorPattern pattern;
    glm::vec2 size;
};

TEST(FloorSurface, EachPatternStaysInsideItsRectangleAndDarkensTowardsItsEdges) {
    const glm::vec3 center{1.0f, 0.0f, -2.0f};
    const glm::vec4 color{0.6f, 0.5f, 0.4f, 1.0f};
    // The narrow cases are the tight ones. A rectangle 0.5 deep has its middle only 0.25 from the
    // edges, so a vertex counts as inside only within 0.05 of the centre line. A pattern with no
    // vertex there would leave the inside brightness at 0 and fail.
    const Laid cases[] = {
        {"tiles", FloorPattern::Tiles, {5.3f, 3.7f}},
        {"planks", FloorPattern::Planks, {5.3f, 3.7f}},
        {"stone", FloorPattern::Stone, {5.3f, 3.7f}},
        {"carpet", FloorPattern::Carpet, {5.3f, 3.7f}},
        {"narrow tiles", FloorPattern::Tiles, {0.8f, 0.5f}},
        {"narrow carpet", FloorPattern::Carpet, {0.8f, 0.5f}},
    };
    for (const Laid& c : cases) {
        SCOPED_TRACE(c.name);
        Game::Decor::ShapeMesh mesh;
        Game::Decor::DrawFloor(mesh, center, c.size, c.pattern, color);
        const auto built = mesh.Build();
        ASSERT_GT(built->TriangleCount(), 0);
        // The centre is off the origin so that a floor laid round the origin would be caught: 5.3
        // by 3.7 round (1, -2) must span x from -1.65 to 3.65 and z from -3.85 to -0.15.
        const Engine::Render::Bounds b = built->LocalBounds();
        EXPECT_NEAR(b.min.x, center.x - c.size.x / 2, 1e-4f);
        EXPECT_NEAR(b.max.x, center.x + c.size.x / 2, 1e-4f);
        EXPECT_NEAR(b.min.z, center.z - c.size.y / 2, 1e-4f);
        EXPECT_NEAR(b.max.z, center.z + c.size.y / 2, 1e-4f);
        // The brightest vertex on the edge against the brightest one well inside it.
        float onEdge = 0.0f, inside = 0.0f;
        for (const Vertex& v : built->Vertices()) {
            // Distance to the nearest of the four sides. Vertices between 0.001 and 0.2 from a
            // side go into neither group, because they may lie in the band where the shade is
            // still changing.
            const float d = std::min({v.position.x - b.min.x, b.max.x - v.position.x, v.position.z - b.min.z,
                                      b.max.z - v.position.z});
            EXPECT_GE(v.position.y, center.y - 1e-4f) << "nothing below the floor's top";
            if (d < 1e-3f)
                onEdge = std::max(onEdge, Brightness(v.color));
            else if (d > 0.2f)
                inside = std::max(inside, Brightness(v.color));
        }
        // The maximum starts at 0, so this fails if no vertex lies on the edge; without it the
        // next comparison would then pass for nothing.
        EXPECT_GT(onEdge, 0.0f);
        EXPECT_LT(onEdge, inside * 0.8f) << "darker where the walls meet the floor";
    }
}

// The carpet's border is a darker shade round a field that lies just above it.
TEST(FloorSurface, ACarpetsFieldLiesOverItsDarkerBorder) {
    Game::Decor::ShapeMesh mesh;
    const glm::vec4 color{0.6f, 0.2f, 0.2f, 1.0f};
    Game::Decor::DrawFloor(mesh, {0, 0, 0}, {4, 4}, FloorPattern::Carpet, color);
    const auto built = mesh.Build();
    float border = 0.0f, field = 0.0f;
    // Height alone sorts the vertices: above 0.0001 they belong to the field, otherwise to the
    // border, and each group keeps its brightest. A carpet laid flat would put everything in the
    // border and leave the field at 0.
    for (const Vertex& v : built->Vertices())
        (v.position.y > 1e-4f ? field : border) =
            std::max(v.position.y > 1e-4f ? field : border, Brightness(v.color));
    EXPECT_GT(field, 0.0f) << "a field above the border";
    EXPECT_LT(border, field * 0.75f);
}

// A wall is two meshes, bricks and trim, and both count towards its cost.
std::size_t VerticesOf(const Game::Decor::WallLook& w) {
    return w.bricks->Vertices().size() + w.trim->Vertices().size();
}

TEST(BrickWall, FacesDarkenTowardsTheFloorUnderAPlainTopAndSkirting) {
    // Thickness along x, height along y, length along z. The wall stands on y = 0 and is centred
    // on the other two axes, as the bounds below require.
    const glm::vec3 size{0.3f, 2.5f, 6.0f};
    const glm::vec4 color{0.7f, 0.5f, 0.4f, 1.0f};
    const Game::Decor::WallLook wall = Game::Decor::BrickWall(size, color);
    const Engine::Render::Bounds b = wall.bricks->LocalBounds();
    EXPECT_NEAR(b.min.x, -size.x / 2, 1e-4f);
    EXPECT_NEAR(b.max.x, size.x / 2, 1e-4f);
    EXPECT_NEAR(b.max.y, size.y, 1e-4f);
    EXPECT_NEAR(b.min.y, 0.0f, 1e-4f);
    EXPECT_NEAR(b.max.z, size.z / 2, 1e-4f);
    // The foot keeps the darkest vertex at the floor and high the brightest from 0.8 up; those
    // between are skipped as part of the gradient. The start values make a missing group fail:
    // with no vertex at the floor, foot stays at 1e9 and cannot be below high.
    float foot = 1e9f, high = 0.0f;
    for (const Vertex& v : wall.bricks->Vertices()) {
        if (v.position.y < 1e-4f)
            foot = std::min(foot, Brightness(v.color));
        else if (v.position.y > 0.8f - 1e-4f)
            high = std::max(high, Brightness(v.color));
    }
    // The colour sums to 1.6, so with the bricks at full colour higher up the foot must come out
    // below 1.28.
    EXPECT_LT(foot, high * 0.8f) << "darker at the floor";
    EXPECT_NEAR(high, Brightness(color), 1e-4f) << "the bricks' own colour higher up";
    // The trim: a top at the wall's height and a skirting band just in front of both faces.
    bool top = false;
    int skirting = 0;
    for (const Vertex& v : wall.trim->Vertices()) {
        // Height alone would not prove a top, since a side face can reach the same height; the
        // normal must point up as well.
        if (std::abs(v.position.y - size.y) < 1e-4f && v.normal.y > 0.5f)
            top = true;
        // Strictly beyond half the thickness, here 0.15, so trim flush with the bricks is not
        // counted. Four corners on each of the two faces make the 8 expected below.
        if (std::abs(v.position.x) > size.x / 2 && v.position.y <= 0.12f + 1e-4f) {
            ++skirting;
            EXPECT_LT(Brightness(v.color), foot) << "the skirting is darker than the bricks";
        }
    }
    EXPECT_TRUE(top);
    EXPECT_EQ(skirting, 8) << "a band on each face";
}

// The vertices of the surroundings' static meshes, all of them.
std::size_t SurroundingsVertices(const glm::vec2& floorSize) {
    // The scene lives only for this call, so a count is returned and nothing in it is kept.
    Engine::Scene scene;
    Engine::GameObject& root = scene.CreateObject("Level");
    Engine::GameObject& s = Game::Decor::BuildSurroundings(root.transform(), {0, 0, 0}, floorSize);
    std::size_t n = 0;
    for (const auto* r : s.GetComponentsInChildren<Engine::Render::MeshRenderer>(true)) {
        EXPECT_TRUE(r->IsStatic());
        n += r->GetMesh()->Vertices().size();
    }
    return n;
}

struct Cost {
    std::string what;
    std::size_t vertices;
    std::size_t atMost;
};

TEST(SurfaceCost, FewVerticesWhateverTheSize) {
    // Counts what DrawFloor put into the mesh without building it.
    auto floor = [](FloorPattern p, glm::vec2 size) {
        Game::Decor::ShapeMesh m;
        Game::Decor::DrawFloor(m, {0, 0, 0}, size, p, glm::vec4(0.6f));
        return m.VertexCount();
    };
    const glm::vec4 brick{0.7f, 0.5f, 0.4f, 1.0f};
    // Walls of 40 by 3 and of 1 by 0.5 share one limit, which is what shows that the cost does not
    // grow with size. The surroundings may grow, but slowly: the floor goes from 120 to 4096
    // square units, about 34 times, while the limit rises less than three times.
    const Cost cases[] = {
        {"a long high wall", VerticesOf(Game::Decor::BrickWall({0.3f, 3.0f, 40.0f}, brick)), 40},
        {"a low short wall", VerticesOf(Game::Decor::BrickWall({0.2f, 0.5f, 1.0f}, brick)), 40},
        {"a level floor of stone", floor(FloorPattern::Stone, {64, 64}), 16},
        {"a room of planks", floor(FloorPattern::Planks, {6, 4}), 16},
        {"a carpet with its border", floor(FloorPattern::Carpet, {6, 4}), 32},
        {"the surroundings of a small level", SurroundingsVertices({12, 10}), 3000},
        {"the surroundings of a large level", SurroundingsVertices({64, 64}), 8000},
    };
    for (const Cost& c : cases)
        EXPECT_LE(c.vertices, c.atMost) << c.what;
}

// The ground round a level is laid round the building, not under it (hidden there, still drawn),
// and the walk covers the whole ring round it.
TEST(Surroundings, NothingIsLaidUnderTheBuildingAndTheWalkRingsIt) {
    Engine::Scene scene;
    Engine::GameObject& root = scene.CreateObject("Level");
    const glm::vec2 floor{20, 14};
    const glm::vec3 center{3, 0, -2};
    Engine::GameObject& s = Game::Decor::BuildSurroundings(root.transform(), center, floor);
    // The y of these two holds the world's z. For this floor they are (-7, -9) and (13, 5).
    const glm::vec2 lo = glm::vec2(center.x, center.z) - floor / 2.0f, hi = lo + floor;
    float walkArea = 0.0f;
    for (const auto* r : s.GetComponentsInChildren<Engine::Render::MeshRenderer>(true)) {
        const auto& v = r->GetMesh()->Vertices();
        const auto& idx = r->GetMesh()->Indices();
        const bool isWalk = r->gameObject().Name() == "Walk";
        // Each three indices make a triangle. Writing the test as i + 2 < size keeps it right for
        // an empty mesh, where size - 2 would wrap round.
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            const glm::vec3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
            const glm::vec3 mid = (a + b + c) / 3.0f;
            // A triangle is placed by its centroid. The 0.01 margin lets one touch the building's
            // outline, and only those below the floor's level count.
            const bool under = mid.x > lo.x + 0.01f && mid.x < hi.x - 0.01f && mid.z > lo.y + 0.01f &&
                               mid.z < hi.y - 0.01f && mid.y < center.y;
            EXPECT_FALSE(under) << r->gameObject().Name() << " under the building at " << mid.x << ", "
                                << mid.z;
            // Half the cross product in the xz plane, with the sign dropped so that winding does
            // not matter. Upright faces add nothing.
            if (isWalk)
                walkArea += std::abs((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z)) / 2;
        }
    }
    const float w = 1.5f;  // the walk's width
    // Here 23 × 17 - 20 × 14 = 111. A gap in the ring would lower the sum and an overlap would
    // raise it, so this checks both.
    EXPECT_NEAR(walkArea, (floor.x + 2 * w) * (floor.y + 2 * w) - floor.x * floor.y, 0.01f);
}

}  // namespace
