/*
 * Builds the vertices and triangles of simple shapes by stepping around circles and box faces and
 * feeding a MeshBuilder. Round solids are profiles that AddLathe spins around y, and AddCap closes
 * their flat ends with vertices of its own, so the edges there keep two separate normals.
 * Functions that return a Mesh fill a local builder and finish with Build, while AddBox and AddFan
 * append to the caller's builder. Angles start at +z and turn towards +x.
 */
#include "engine/render/primitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace Engine::Render {
namespace {

// A surface of revolution around y from a profile of (radius, y, profile normal) points.
struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;  // (outward, up)
};

// The profile needs at least two points: v is divided by its size minus one, and each band of
// triangles joins two neighbouring rings. Indices count from the builder's current vertex count,
// so a lathe can follow other geometry.
void AddLathe(MeshBuilder& b, const std::vector<ProfilePoint>& profile, int segments) {
    segments = std::max(segments, 3);
    std::vector<std::uint32_t> rings;
    const std::uint32_t first = static_cast<std::uint32_t>(b.VertexCount());
    for (std::size_t r = 0; r < profile.size(); ++r) {
        // Runs to `segments` inclusive: the last column repeats the first one's position but has u
        // = 1 instead of 0, so the texture does not run backwards over the closing step. With 12
        // segments a ring has 13 vertices, which is the stride below.
        for (int s = 0; s <= segments; ++s) {
            float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
            glm::vec3 dir(std::sin(a), 0.0f, std::cos(a));
            const ProfilePoint& p = profile[r];
            glm::vec3 n = glm::normalize(dir * p.normal.x + glm::vec3(0, p.normal.y, 0));
            b.AddVertex({dir * p.radius + glm::vec3(0, p.y, 0),
                         n,
                         {static_cast<float>(s) / static_cast<float>(segments),
                          static_cast<float>(r) / static_cast<float>(profile.size() - 1)},
                         glm::vec4(1.0f)});
        }
    }
    const std::uint32_t stride = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r + 1 < profile.size(); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            std::uint32_t i00 = first + r * stride + s, i01 = i00 + 1;
            std::uint32_t i10 = i00 + stride, i11 = i10 + 1;
            // The facing direction is taken at the middle of the segment and from the sum of both
            // rings' normals, so it points out of this particular face rather than along one of
            // its corners.
            float a = glm::two_pi<float>() * (static_cast<float>(s) + 0.5f) / static_cast<float>(segments);
            glm::vec3 dir(std::sin(a), 0.0f, std::cos(a));
            glm::vec2 n = profile[r].normal + profile[r + 1].normal;
            glm::vec3 facing = dir * n.x + glm::vec3(0, n.y, 0);
            // At a pole or tip a whole ring shares one position, so one of the two triangles has
            // no area and is left out. A tolerance is used because the cosine at a pole is not
            // exactly zero in float.
            if (profile[r].radius > 1e-6f || profile[r + 1].radius > 1e-6f) {
                if (profile[r + 1].radius > 1e-6f)
                    b.AddTriangleFacing(i00, i10, i11, facing);
                if (profile[r].radius > 1e-6f)
                    b.AddTriangleFacing(i00, i11, i01, facing);
            }
        }
    }
}

// A flat cap at height y facing up (+1) or down (-1).
void AddCap(MeshBuilder& b, float radius, float y, float up, int segments) {
    // The cap does not clamp `segments`; callers pass at least 3. The texture is laid flat over
    // it: the centre is (0.5, 0.5) and the first rim vertex, towards +z, gets (0.5, 1).
    glm::vec3 n(0, up, 0);
    std::uint32_t center = b.AddVertex({{0, y, 0}, n, {0.5f, 0.5f}, glm::vec4(1.0f)});
    std::uint32_t firstRim = static_cast<std::uint32_t>(b.VertexCount());
    for (int s = 0; s <= segments; ++s) {
        float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        b.AddVertex({{std::sin(a) * radius, y, std::cos(a) * radius},
                     n,
                     {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)},
                     glm::vec4(1.0f)});
    }
    for (int s = 0; s < segments; ++s)
        b.AddTriangleFacing(center, firstRim + static_cast<std::uint32_t>(s),
                            firstRim + static_cast<std::uint32_t>(s + 1), n);
}

}  // namespace

void Primitives::AddBox(MeshBuilder& b, const glm::vec3& c, const glm::vec3& size) {
    glm::vec3 h = size * 0.5f;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            glm::vec3 n = axes[axis] * sign;
            // The other two axes follow cyclically: for axis 1 (y), u is z and v is x. The corner
            // order is the same for both signs, so only `n` tells opposite faces apart.
            glm::vec3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
            glm::vec3 fc = c + n * h[axis];
            glm::vec3 du = u * h[(axis + 1) % 3], dv = v * h[(axis + 2) % 3];
            b.AddQuad(fc - du - dv, fc + du - dv, fc + du + dv, fc - du + dv, n);
        }
    }
}

std::shared_ptr<Mesh> Primitives::Box(const glm::vec3& size) {
    MeshBuilder b;
    AddBox(b, glm::vec3(0.0f), size);
    return b.Build();
}

std::shared_ptr<Mesh> Primitives::Capsule(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    // Half the length of the straight part: radius 0.5 and height 2 give 0.5, putting the poles at
    // y = -1 and 1. A height below 2 × radius clamps to 0 and yields a full sphere, taller than
    // asked.
    float half = std::max(height * 0.5f - radius, 0.0f);
    const int capRings = std::max(segments / 4, 2);
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= capRings; ++i) {  // bottom cap, pole to equator
        float t = -glm::half_pi<float>() +
                  glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(capRings);
        profile.push_back({radius * std::cos(t), -half + radius * std::sin(t), {std::cos(t), std::sin(t)}});
    }
    // Top cap, equator to pole; a sphere's equator is the bottom cap's last ring already.
    for (int i = half > 0.0f ? 0 : 1; i <= capRings; ++i) {
        float t = glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(capRings);
        profile.push_back({radius * std::cos(t), half + radius * std::sin(t), {std::cos(t), std::sin(t)}});
    }
    MeshBuilder b;
    AddLathe(b, profile, segments);
    return b.Build();
}

std::shared_ptr<Mesh> Primitives::Sphere(float radius, int segments) {
    // Halving the doubled radius gives it back exactly, so the straight part is exactly 0 and the
    // equator is not doubled.
    return Capsule(radius, 2.0f * radius, segments);
}

std::shared_ptr<Mesh> Primitives::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    float h = height * 0.5f;
    MeshBuilder b;
    AddLathe(b, {{radius, -h, {1, 0}}, {radius, h, {1, 0}}}, segments);
    AddCap(b, radius, h, 1.0f, segments);
    AddCap(b, radius, -h, -1.0f, segments);
    return b.Build();
}

std::shared_ptr<Mesh> Primitives::Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    // The side runs from (radius, 0) to (0, height), and (height, radius) is perpendicular to it:
    // radius 3 and height 4 give the normal (0.8, 0.6). The tip keeps one vertex per column, each
    // with its own normal.
    glm::vec2 n = glm::normalize(glm::vec2(height, radius));
    MeshBuilder b;
    AddLathe(b, {{radius, 0.0f, n}, {0.0f, height, n}}, segments);
    AddCap(b, radius, 0.0f, -1.0f, segments);
    return b.Build();
}

std::shared_ptr<Mesh> Primitives::Disc(float radius, int segments) {
    MeshBuilder b;
    AddCap(b, radius, 0.0f, 1.0f, std::max(segments, 3));
    return b.Build();
}

std::shared_ptr<Mesh> Primitives::Ring(float innerRadius, float outerRadius, int segments) {
    segments = std::max(segments, 3);
    MeshBuilder b;
    const glm::vec3 up(0, 1, 0);
    for (int s = 0; s <= segments; ++s) {
        const float t = static_cast<float>(s) / static_cast<float>(segments);
        const float a = glm::two_pi<float>() * t;
        const glm::vec3 dir(std::sin(a), 0, std::cos(a));
        b.AddVertex({dir * innerRadius, up, {t, 0.0f}, glm::vec4(1.0f)});
        b.AddVertex({dir * outerRadius, up, {t, 1.0f}, glm::vec4(1.0f)});
    }
    // Vertices come in pairs, inner at 2s and outer at 2s + 1, so i + 2 and i + 3 are the next
    // pair. The indices can start at 0 because the builder is new.
    for (int s = 0; s < segments; ++s) {
        const auto i = static_cast<std::uint32_t>(2 * s);
        b.AddTriangleFacing(i, i + 1, i + 3, up);
        b.AddTriangleFacing(i, i + 3, i + 2, up);
    }
    return b.Build();
}

void Primitives::AddFan(MeshBuilder& b, float radius, float angleDegrees, int segments) {
    segments = std::max(segments, 1);
    // The sector is split evenly around +z: 90 degrees runs from -45 to 45. At 360 the first and
    // last rim vertices meet at -z.
    float angle = glm::radians(std::clamp(angleDegrees, 0.0f, 360.0f));
    glm::vec3 up(0, 1, 0);
    std::uint32_t apex = b.AddVertex({{0, 0, 0}, up, {0.5f, 0.0f}, glm::vec4(1.0f)});
    std::uint32_t firstRim = static_cast<std::uint32_t>(b.VertexCount());
    for (int s = 0; s <= segments; ++s) {
        float t = static_cast<float>(s) / static_cast<float>(segments);
        float a = -angle * 0.5f + angle * t;
        b.AddVertex({{std::sin(a) * radius, 0, std::cos(a) * radius}, up, {t, 1.0f}, glm::vec4(1.0f)});
    }
    for (int s = 0; s < segments; ++s)
        b.AddTriangleFacing(apex, firstRim + static_cast<std::uint32_t>(s),
                            firstRim + static_cast<std::uint32_t>(s + 1), up);
}

std::shared_ptr<Mesh> Primitives::Fan(float radius, float angleDegrees, int segments) {
    MeshBuilder b;
    AddFan(b, radius, angleDegrees, segments);
    return b.Build();
}

std::shared_ptr<Mesh> Primitives::Quad(float width, float height) {
    MeshBuilder b;
    float w = width * 0.5f, h = height * 0.5f;
    b.AddQuad({-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}, {0, 0, -1});
    return b.Build();
}

}  // namespace Engine::Render
