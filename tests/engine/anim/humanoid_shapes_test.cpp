/*
 * Checks the generated body-part meshes by their geometry alone: vertex and triangle counts,
 * bounds, normals and the way the triangles are wound. OutsideWinding boils a mesh down to one
 * sign, and the tests compare that sign with the one from the plain box primitive, so they don't
 * fix which winding the renderer wants. The meshes are built afresh in each test and nothing is
 * shared between them.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/anim/humanoid_shapes.h"
#include "engine/render/primitives.h"

namespace {

using namespace Engine;

// +1 or -1 when every triangle of `mesh` is wound the same way as seen from outside (the sign
// tells which way), 0 when they disagree. The mesh must be convex and centred on the origin.
int OutsideWinding(const Render::Mesh& mesh) {
    int sign = 0;
    const auto& v = mesh.Vertices();
    const auto& i = mesh.Indices();
    for (std::size_t t = 0; t + 2 < i.size(); t += 3) {
        const glm::vec3 a = v[i[t]].position, b = v[i[t + 1]].position, c = v[i[t + 2]].position;
        // The cross product is the triangle's normal, and a + b + c points from the origin towards
        // its centre, so the sign of d tells whether the normal faces out. For (1,0,0), (0,1,0),
        // (0,0,1) the normal is (1,1,1) and d = 3; swapping two corners gives -3.
        const float d = glm::dot(glm::cross(b - a, c - a), a + b + c);
        const int s = d > 0 ? 1 : -1;
        if (sign == 0)
            sign = s;
        else if (s != sign)
            return 0;
    }
    // Still 0 when the mesh had no triangles, which reads the same as disagreement.
    return sign;
}

TEST(HumanoidShapes, ARoundedBoxIsClosedToItsSizeAndFacesOutLikeABox) {
    const glm::vec3 size{0.4f, 0.5f, 0.24f};
    const auto box = Render::Primitives::Box(size);
    const auto rounded = Anim::HumanoidShapes::RoundedBox(size, 0.07f);
    // 96 fits pieces that share no vertices: 6 faces and 12 bevels of four, 8 corners of three.
    EXPECT_EQ(rounded->Vertices().size(), 96u);
    EXPECT_EQ(rounded->TriangleCount(), 44) << "6 faces and 12 bevels of two triangles, 8 corners";
    // Needed before the comparison below, where two results of 0 would also be equal.
    EXPECT_NE(OutsideWinding(*box), 0);
    EXPECT_EQ(OutsideWinding(*rounded), OutsideWinding(*box)) << "every face, bevel and corner faces out";
    const auto& b = rounded->LocalBounds();
    EXPECT_LT(glm::distance(b.max - b.min, size), 1e-4f);
    for (const auto& v : rounded->Vertices()) {
        EXPECT_LT(glm::abs(glm::length(v.normal) - 1.0f), 1e-4f);
        EXPECT_GT(glm::dot(v.normal, v.position), 0.0f) << "normals point outwards";
    }
    // The corners are cut: no vertex sits on a corner of the full box.
    for (const auto& v : rounded->Vertices())
        EXPECT_LT(glm::length(v.position), glm::length(size * 0.5f) - 0.01f);
}

TEST(HumanoidShapes, ACornerCubeIsAClosedUnitCubeOnEightCorners) {
    const auto cube = Anim::HumanoidShapes::CornerCube();
    EXPECT_EQ(cube->Vertices().size(), 8u);
    EXPECT_EQ(cube->TriangleCount(), 12);
    EXPECT_EQ(OutsideWinding(*cube), OutsideWinding(*Render::Primitives::Box()))
        << "every triangle faces out, as a box's do";
    const auto& b = cube->LocalBounds();
    EXPECT_LT(glm::distance(b.min, glm::vec3(-0.5f)), 1e-6f);
    EXPECT_LT(glm::distance(b.max, glm::vec3(0.5f)), 1e-6f);
    // Closed: each of the 18 edges (12 sides, 6 face diagonals) is shared by two triangles.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> edges;
    // Neighbouring triangles run along their common edge in opposite directions, so minmax stores
    // the smaller index first to make both entries equal.
    const auto& i = cube->Indices();
    for (std::size_t t = 0; t < i.size(); t += 3)
        for (int e = 0; e < 3; ++e)
            edges.emplace_back(std::minmax(i[t + static_cast<std::size_t>(e)],
                                           i[t + static_cast<std::size_t>((e + 1) % 3)]));
    // Sorting brings equal edges together: 36 entries should form 18 pairs.
    std::sort(edges.begin(), edges.end());
    for (std::size_t e = 0; e < edges.size(); e += 2)
        EXPECT_EQ(edges[e], edges[e + 1]) << "edge " << edges[e].first << "-" << edges[e].second;
}

TEST(HumanoidShapes, ATaperedBoxIsNarrowerAtTheBottom) {
    const auto mesh = Anim::HumanoidShapes::RoundedBox({0.4f, 0.5f, 0.24f}, 0.07f, 0.8f);
    float top = 0.0f, bottom = 0.0f;
    // The ends lie at y = 0.25 and -0.25, so the 0.24 limits pick the vertices within 0.01 of each
    // end, and the largest x there is that end's half width.
    for (const auto& v : mesh->Vertices()) {
        if (v.position.y > 0.24f)
            top = std::max(top, v.position.x);
        if (v.position.y < -0.24f)
            bottom = std::max(bottom, v.position.x);
    }
    EXPECT_NEAR(bottom / top, 0.8f, 0.05f);
}

}  // namespace
