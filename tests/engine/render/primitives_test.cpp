/*
 * Checks the triangles, bounds and normals of the built-in shapes, then how a mesh reacts when its
 * data is replaced. The shape tests walk the index list three at a time and take cross(b - a, c -
 * a) as the front direction, and the normal and builder tests at the end rely on the same sign
 * convention. The mesh tests note Version() before a change and compare it afterwards, which tells
 * an accepted update from a refused one. Each test builds its own meshes and reads them back on
 * the CPU, so no graphics context is opened and the tests can run in any order.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/render/mesh_builder.h"
#include "engine/render/primitives.h"

namespace {

using namespace Engine::Render;

// One row of the shape table. The mesh comes from a function, so it is built inside the running
// test and not while the test cases are being registered.
struct Shape {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    glm::vec3 min, max;
    bool closed;  // a solid: every triangle faces away from the centre
};

class PrimitiveShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(PrimitiveShapes, BoundsAndWindingFaceOutwards) {
    const Shape& s = GetParam();
    auto mesh = s.make();
    ASSERT_FALSE(mesh->IsEmpty());
    EXPECT_NEAR(glm::distance(mesh->LocalBounds().min, s.min), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(mesh->LocalBounds().max, s.max), 0.0f, 1e-3f);
    const auto& v = mesh->Vertices();
    const auto& idx = mesh->Indices();
    const glm::vec3 center = mesh->LocalBounds().Center();
    for (std::size_t i = 0; i < idx.size(); i += 3) {
        const glm::vec3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        const glm::vec3 front = glm::cross(b - a, c - a);  // clockwise seen from the front
        // A triangle without area has no front direction; its dot product would be about zero and
        // fail the strict test below.
        if (glm::length(front) < 1e-9f)
            continue;
        // The sum of the corner normals is not normalised because only the sign of the dot product
        // counts.
        const glm::vec3 n = v[idx[i]].normal + v[idx[i + 1]].normal + v[idx[i + 2]].normal;
        EXPECT_GT(glm::dot(front, n), 0.0f)
            << s.name << " triangle " << i / 3 << " is wound against its normals";
        // From the middle of a convex solid, the way to a triangle's centroid must agree with its
        // front. This catches a shape whose normals and winding are both inside out, which the
        // check above would pass. Open or flat shapes skip it.
        if (s.closed) {
            EXPECT_GE(glm::dot(front, (a + b + c) / 3.0f - center), -1e-5f)
                << s.name << " triangle " << i / 3;
        }
    }
}

// The expected boxes are exact because the segment counts put vertices on the axes: 12 or 16
// segments are multiples of four. The fan of radius 2 reaches 2 * sin(45°) = 1.41421 to each side,
// and its even count of 8 leaves a rim vertex straight ahead at z = 2. The names become part of
// the test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    All, PrimitiveShapes,
    ::testing::Values(
        Shape{"box",
              [] {
                  return Primitives::Box({2, 4, 6});
              },
              {-1, -2, -3},
              {1, 2, 3},
              true},
        Shape{"capsule",
              [] { return Primitives::Capsule(0.5f, 3.0f, 12); },
              {-0.5f, -1.5f, -0.5f},
              {0.5f, 1.5f, 0.5f},
              true},
        Shape{"sphere", [] { return Primitives::Sphere(0.5f, 8); }, glm::vec3(-0.5f), glm::vec3(0.5f), true},
        Shape{"cylinder", [] { return Primitives::Cylinder(1.0f, 2.0f, 16); }, {-1, -1, -1}, {1, 1, 1}, true},
        Shape{"cone", [] { return Primitives::Cone(1.0f, 2.0f, 16); }, {-1, 0, -1}, {1, 2, 1}, false},
        Shape{"disc", [] { return Primitives::Disc(2.0f, 16); }, {-2, 0, -2}, {2, 0, 2}, false},
        Shape{"ring", [] { return Primitives::Ring(1.0f, 2.0f, 16); }, {-2, 0, -2}, {2, 0, 2}, false},
        Shape{"fan90",
              [] { return Primitives::Fan(2.0f, 90.0f, 8); },
              {-1.41421f, 0, 0},
              {1.41421f, 0, 2},
              false},
        Shape{"quad", [] { return Primitives::Quad(2.0f, 1.0f); }, {-1, -0.5f, 0}, {1, 0.5f, 0}, false}),
    [](const auto& info) { return info.param.name; });

// Every triangle of a round shape covers some area: none is spent where two rings of the
// lathe coincide (a sphere's equator).
TEST(Primitives, RoundShapesHaveNoZeroAreaTriangles) {
    // The counts can be worked out by hand. Sphere 8 has 8 segments in four bands: the two at the
    // poles take 8 triangles each and the two between them 16 each, 48 in all. The capsule adds
    // one straight band of 16, giving 64. A doubled equator would add another band.
    const struct {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        int triangles;
    } cases[] = {{"sphere 8", Primitives::Sphere(0.5f, 8), 48},
                 {"sphere 10", Primitives::Sphere(0.5f, 10), 60},
                 {"capsule 8", Primitives::Capsule(0.5f, 2.8f, 8), 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.mesh->TriangleCount(), c.triangles);
        const auto& v = c.mesh->Vertices();
        const auto& idx = c.mesh->Indices();
        for (std::size_t i = 0; i < idx.size(); i += 3) {
            const glm::vec3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c3 = v[idx[i + 2]].position;
            EXPECT_GT(glm::length(glm::cross(b - a, c3 - a)), 1e-5f) << "triangle " << i / 3;
        }
    }
}

TEST(Primitives, RingLiesBetweenItsRadiiWithAHoleInTheMiddle) {
    auto ring = Primitives::Ring(0.4f, 0.5f, 24);
    // 24 segments of two triangles each.
    EXPECT_EQ(ring->TriangleCount(), 48);
    for (const Vertex& v : ring->Vertices()) {
        const float r = glm::length(v.position);
        EXPECT_TRUE(std::abs(r - 0.4f) < 1e-4f || std::abs(r - 0.5f) < 1e-4f) << r;
        EXPECT_EQ(v.position.y, 0.0f);
    }
}

TEST(Primitives, FanSpansItsAngleAroundForward) {
    auto fan = Primitives::Fan(3.0f, 60.0f, 6);
    ASSERT_EQ(fan->TriangleCount(), 6);
    for (const Vertex& v : fan->Vertices()) {
        // The apex lies at the origin, where neither the radius nor the heading below applies.
        if (glm::length(v.position) < 1e-6f)
            continue;  // apex
        EXPECT_NEAR(glm::length(v.position), 3.0f, 1e-4f);
        // Heading is measured from +z towards +x, so a 60 degree fan may reach 30 degrees to
        // either side.
        const float heading = glm::degrees(std::atan2(v.position.x, v.position.z));
        EXPECT_LE(std::abs(heading), 30.0f + 1e-3f);
    }
}

TEST(Mesh, RejectsBadIndicesAndCountsVersions) {
    Mesh m;
    const auto v0 = m.Version();
    // Two indices do not make a whole triangle. The next call has a full triple, but its index 1
    // is past the single vertex.
    EXPECT_THROW(m.SetData({Vertex{}}, {0, 0}), std::invalid_argument);
    EXPECT_THROW(m.SetData({Vertex{}}, {0, 0, 1}), std::out_of_range);
    EXPECT_EQ(m.Version(), v0) << "a rejected update leaves the mesh as it was";
    m.SetData({Vertex{}, Vertex{}, Vertex{}}, {0, 1, 2});
    EXPECT_GT(m.Version(), v0);
}

TEST(Mesh, SwappedVerticesKeepTheTrianglesAndAreCheckedAgainstThem) {
    Mesh m({Vertex{{0, 0, 0}}, Vertex{{1, 0, 0}}, Vertex{{0, 0, 1}}, Vertex{{1, 0, 1}}}, {0, 1, 2, 2, 1, 3});
    std::vector<Vertex> moved{Vertex{{0, 0, 0}}, Vertex{{2, 0, 0}}, Vertex{{0, 0, 2}}, Vertex{{2, 1, 2}}};
    const auto v0 = m.Version();
    m.SwapVertices(moved);
    EXPECT_GT(m.Version(), v0);
    EXPECT_EQ(m.Indices(), (std::vector<std::uint32_t>{0, 1, 2, 2, 1, 3}));
    EXPECT_EQ(m.LocalBounds().max, glm::vec3(2, 1, 2)) << "the bounds follow the new vertices";
    ASSERT_EQ(moved.size(), 4u);
    EXPECT_EQ(moved[1].position, glm::vec3(1, 0, 0)) << "the caller gets the old vertices back";

    // Fewer vertices than the kept triangles use: refused, the mesh stays as it was.
    std::vector<Vertex> tooFew{Vertex{}, Vertex{}, Vertex{}};
    // The second triangle uses index 3, which three vertices cannot satisfy. The sizes checked
    // afterwards, 4 and 3, show that nothing was exchanged before the throw.
    const auto v1 = m.Version();
    EXPECT_THROW(m.SwapVertices(tooFew), std::out_of_range);
    EXPECT_EQ(m.Version(), v1);
    EXPECT_EQ(m.Vertices().size(), 4u);
    EXPECT_EQ(tooFew.size(), 3u);
}

TEST(Mesh, BoundsAreMeasuredAgainAfterEveryChangeOfTheVertices) {
    // Each step reads the bounds, so a box kept from an earlier read would show.
    Mesh m({Vertex{{-1, 0, 0}}, Vertex{{1, 0, 0}}, Vertex{{0, 0, 1}}}, {0, 1, 2});
    EXPECT_EQ(m.LocalBounds().min, glm::vec3(-1, 0, 0));
    EXPECT_EQ(m.LocalBounds().max, glm::vec3(1, 0, 1));

    // These vertices all lie away from the old box, so a box that was only enlarged would still
    // have its minimum at x = -1.
    std::vector<Vertex> moved{Vertex{{3, 0, 0}}, Vertex{{4, 2, 0}}, Vertex{{3, 0, 5}}};
    m.SwapVertices(moved);
    EXPECT_EQ(m.LocalBounds().min, glm::vec3(3, 0, 0));
    EXPECT_EQ(m.LocalBounds().max, glm::vec3(4, 2, 5));

    std::vector<Vertex> vertices{Vertex{{0, -2, 0}}, Vertex{{1, 0, 0}}, Vertex{{0, 0, 1}}, Vertex{{1, 0, 1}}};
    std::vector<std::uint32_t> indices{0, 1, 2, 2, 1, 3};
    m.SwapData(vertices, indices);
    EXPECT_EQ(m.LocalBounds().min, glm::vec3(0, -2, 0));
    EXPECT_EQ(m.LocalBounds().max, glm::vec3(1, 0, 1));

    m.Clear();
    EXPECT_EQ(m.LocalBounds().min, glm::vec3(0.0f)) << "an empty mesh has an empty box at the origin";
    EXPECT_EQ(m.LocalBounds().max, glm::vec3(0.0f));
}

TEST(Mesh, RecalculatedNormalsFollowTheFrontSidesAndBumpTheVersion) {
    // A floor fan wound to face up, a wall quad wound to face -z, and one vertex no triangle uses.
    MeshBuilder b;
    Primitives::AddFan(b, 2.0f, 90.0f, 4);
    b.AddQuad({0, 0, 5}, {1, 0, 5}, {1, 1, 5}, {0, 1, 5}, {0, 0, -1});
    auto mesh = b.Build();
    std::vector<Vertex> vertices = mesh->Vertices();
    // A deliberately wrong normal, so the values checked below can only come from the
    // recalculation.
    for (Vertex& v : vertices)
        v.normal = {1, 0, 0};
    vertices.push_back(Vertex{{9, 9, 9}, {1, 0, 0}});
    mesh->SetData(vertices, mesh->Indices());
    // Read after SetData, so that the increase is due to RecalculateNormals alone.
    const auto before = mesh->Version();
    mesh->RecalculateNormals();
    EXPECT_GT(mesh->Version(), before);
    const auto& out = mesh->Vertices();
    // The fan's 4 segments give an apex and 5 rim vertices, indices 0 to 5; the quad's corners
    // follow as 6 to 9.
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(glm::distance(out[i].normal, glm::vec3(0, 1, 0)), 0.0f, 1e-5f) << i;
    for (std::size_t i = 6; i < 10; ++i)
        EXPECT_NEAR(glm::distance(out[i].normal, glm::vec3(0, 0, -1)), 0.0f, 1e-5f) << i;
    // With no triangle to take a direction from, the unused vertex gets straight up instead of
    // keeping its old normal or becoming zero.
    EXPECT_EQ(out.back().normal, glm::vec3(0, 1, 0));
}

TEST(MeshBuilder, TriangleFacingReordersCorners) {
    MeshBuilder b;
    auto a = b.AddVertex({{0, 0, 0}});
    auto c = b.AddVertex({{1, 0, 0}});
    auto d = b.AddVertex({{0, 0, 1}});
    // As given, the corners face down: (1,0,0) x (0,0,1) = (0,-1,0). The first call therefore has
    // to reorder them and the second can keep them, which covers both branches.
    b.AddTriangleFacing(a, c, d, {0, 1, 0});
    b.AddTriangleFacing(a, c, d, {0, -1, 0});
    auto mesh = b.Build();
    auto face = [&](int t) {
        const auto& i = mesh->Indices();
        const auto& v = mesh->Vertices();
        return glm::cross(v[i[t * 3 + 1]].position - v[i[t * 3]].position,
                          v[i[t * 3 + 2]].position - v[i[t * 3]].position);
    };
    EXPECT_GT(face(0).y, 0.0f);
    EXPECT_LT(face(1).y, 0.0f);
}

}  // namespace
