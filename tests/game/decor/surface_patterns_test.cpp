// Floors laid over a room: they stay within their rectangle, and they are darker along its
// edges, where the walls that bound the room meet the floor.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/render/mesh.h"
#include "game/decor/shape_mesh.h"
#include "game/decor/surface_patterns.h"

namespace {

using Game::Decor::FloorPattern;

struct Laid {
    const char* name;
    FloorPattern pattern;
};

float Brightness(const glm::vec4& c) {
    return c.r + c.g + c.b;
}

TEST(FloorSurface, EachPatternStaysInsideItsRectangleAndDarkensTowardsItsEdges) {
    const glm::vec3 center{1.0f, 0.0f, -2.0f};
    const glm::vec2 size{5.3f, 3.7f};
    const glm::vec4 color{0.6f, 0.5f, 0.4f, 1.0f};
    for (const Laid& c : {Laid{"tiles", FloorPattern::Tiles}, Laid{"planks", FloorPattern::Planks},
                          Laid{"stone", FloorPattern::Stone}, Laid{"carpet", FloorPattern::Carpet}}) {
        SCOPED_TRACE(c.name);
        Game::Decor::ShapeMesh mesh;
        Game::Decor::DrawFloor(mesh, center, size, c.pattern, color);
        const auto built = mesh.Build();
        const Engine::Render::Bounds b = built->LocalBounds();
        EXPECT_GE(b.min.x, center.x - size.x / 2 - 1e-4f);
        EXPECT_LE(b.max.x, center.x + size.x / 2 + 1e-4f);
        EXPECT_GE(b.min.z, center.z - size.y / 2 - 1e-4f);
        EXPECT_LE(b.max.z, center.z + size.y / 2 + 1e-4f);
        EXPECT_NEAR(b.max.x - b.min.x, size.x, 0.05f) << "the floor reaches its edges";
        // Laid pieces (the carpet's field and border alike) against those far from any edge;
        // the joints between pieces lie lower and are dark everywhere.
        float nearEdge = 0.0f, inside = 1e9f;
        for (const Engine::Render::Vertex& v : built->Vertices()) {
            if (c.pattern != FloorPattern::Carpet && v.position.y <= center.y + 1e-4f)
                continue;
            const float d = std::min({v.position.x - b.min.x, b.max.x - v.position.x, v.position.z - b.min.z,
                                      b.max.z - v.position.z});
            if (d < 0.05f)
                nearEdge = std::max(nearEdge, Brightness(v.color));
            else if (d > 0.7f)
                inside = std::min(inside, Brightness(v.color));
        }
        EXPECT_GT(nearEdge, 0.0f);
        EXPECT_LT(nearEdge, inside);
    }
}

}  // namespace
