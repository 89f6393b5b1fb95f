/*
 * Builds simple coloured solids and flat faces as triangles, all appended to the one mesh builder
 * the object holds. Every call only adds and returns the object, so calls chain in any order and
 * parts never share vertices with each other; the mesh itself is made by Build. Boxes and panels
 * hand whole quads to the builder, while the other shapes add their vertices first and then join
 * them by the returned indices, giving each triangle the direction it must face.
 */
#include "game/decor/shape_mesh.h"

#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace Game::Decor {

using Engine::Render::Vertex;

// Opposite faces list their corners in the same order and differ only in the normal, so which side
// is out rests on the normal passed, not on corner order.
ShapeMesh& ShapeMesh::Box(const glm::vec3& base, const glm::vec3& size, const glm::vec4& color) {
    // Only x and z are halved, since the base sits at the bottom: base (0, 0, 0) with size (2, 1,
    // 4) spans (-1, 0, -2) to (1, 1, 2).
    const glm::vec3 lo = base - glm::vec3(size.x / 2, 0.0f, size.z / 2);
    const glm::vec3 hi = base + glm::vec3(size.x / 2, size.y, size.z / 2);
    auto p = [&](int x, int y, int z) {
        return glm::vec3(x ? hi.x : lo.x, y ? hi.y : lo.y, z ? hi.z : lo.z);
    };
    builder_.AddQuad(p(0, 1, 0), p(1, 1, 0), p(1, 1, 1), p(0, 1, 1), {0, 1, 0}, color);
    builder_.AddQuad(p(0, 0, 0), p(1, 0, 0), p(1, 0, 1), p(0, 0, 1), {0, -1, 0}, color);
    builder_.AddQuad(p(1, 0, 0), p(1, 1, 0), p(1, 1, 1), p(1, 0, 1), {1, 0, 0}, color);
    builder_.AddQuad(p(0, 0, 0), p(0, 1, 0), p(0, 1, 1), p(0, 0, 1), {-1, 0, 0}, color);
    builder_.AddQuad(p(0, 0, 1), p(1, 0, 1), p(1, 1, 1), p(0, 1, 1), {0, 0, 1}, color);
    builder_.AddQuad(p(0, 0, 0), p(1, 0, 0), p(1, 1, 0), p(0, 1, 0), {0, 0, -1}, color);
    return *this;
}

ShapeMesh& ShapeMesh::Cylinder(const glm::vec3& base, float radius, float height, const glm::vec4& color,
                               int segments) {
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    const glm::vec3 top = base + up * height;
    auto rim = [&](int i) {
        // With 12 segments each step is 30 degrees. An index equal to the segment count comes back
        // to the start, which the side faces below rely on.
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        return glm::vec3(std::cos(a), 0.0f, std::sin(a));
    };
    // Each ring of the rim once: the caps' rings face up and down, the side's face out (its
    // normals are smooth round it, so neighbouring segments share them).
    const std::uint32_t topCenter = builder_.AddVertex({top, up, {0.5f, 0.5f}, color});
    const std::uint32_t bottomCenter = builder_.AddVertex({base, -up, {0.5f, 0.5f}, color});
    // Taken after the two centres, so it is the index of the first rim vertex. Each segment then
    // adds four in a fixed order: +0 top cap, +1 bottom cap, +2 side foot, +3 side top; the
    // triangles below count on that order.
    const auto first = static_cast<std::uint32_t>(builder_.VertexCount());
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 d = rim(i);
        builder_.AddVertex({top + d * radius, up, {0, 0}, color});
        builder_.AddVertex({base + d * radius, -up, {0, 0}, color});
        builder_.AddVertex({base + d * radius, d, {0, 0}, color});
        builder_.AddVertex({top + d * radius, d, {0, 0}, color});
    }
    for (int i = 0; i < segments; ++i) {
        const std::uint32_t a = first + 4 * static_cast<std::uint32_t>(i);
        // The remainder closes the ring: with 12 segments the last one starts at first + 44 and
        // joins back to first.
        const std::uint32_t b = first + 4 * static_cast<std::uint32_t>((i + 1) % segments);
        builder_.AddTriangleFacing(topCenter, a, b, up);
        builder_.AddTriangleFacing(bottomCenter, a + 1, b + 1, -up);
        // The sum of the two rim directions points out through the middle of the side face. It
        // needs at least three segments, as with two the directions cancel out.
        const glm::vec3 out = rim(i) + rim(i + 1);
        builder_.AddTriangleFacing(a + 2, b + 2, b + 3, out);
        builder_.AddTriangleFacing(a + 2, b + 3, a + 3, out);
    }
    return *this;
}

ShapeMesh& ShapeMesh::Patch(const glm::vec3& center, const glm::vec2& size, const glm::vec4 (&corners)[4]) {
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    const float hx = size.x / 2, hz = size.y / 2;
    const std::uint32_t a = builder_.AddVertex({center + glm::vec3(-hx, 0, -hz), up, {0, 0}, corners[0]});
    const std::uint32_t b = builder_.AddVertex({center + glm::vec3(hx, 0, -hz), up, {1, 0}, corners[1]});
    const std::uint32_t c = builder_.AddVertex({center + glm::vec3(hx, 0, hz), up, {1, 1}, corners[2]});
    const std::uint32_t d = builder_.AddVertex({center + glm::vec3(-hx, 0, hz), up, {0, 1}, corners[3]});
    // Both triangles share the diagonal from corner 0 to corner 2, so when the colours differ the
    // centre shows the mean of those two alone.
    builder_.AddTriangleFacing(a, b, c, up);
    builder_.AddTriangleFacing(a, c, d, up);
    return *this;
}

ShapeMesh& ShapeMesh::Panel(const glm::vec3& center, const glm::vec2& size, const glm::vec3& normal,
                            const glm::vec4& color) {
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    // For a normal of +z this is +x. A vertical normal would make the cross product zero, which
    // cannot be normalized.
    const glm::vec3 across = glm::normalize(glm::cross(up, normal));
    const glm::vec3 w = across * (size.x / 2), h = up * (size.y / 2);
    builder_.AddQuad(center - w - h, center + w - h, center + w + h, center - w + h, normal, color);
    return *this;
}

ShapeMesh& ShapeMesh::Grid(std::span<const float> xs, std::span<const float> zs, float y,
                           const std::function<glm::vec4(float x, float z)>& colorAt,
                           const std::function<bool(std::size_t i, std::size_t j)>& laid) {
    // Fewer than two lines bound no cell, and the front and back reads below need lines to exist.
    if (xs.size() < 2 || zs.size() < 2)
        return *this;
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    const glm::vec2 lo{xs.front(), zs.front()}, extent{xs.back() - xs.front(), zs.back() - zs.front()};
    constexpr std::uint32_t kNone = ~0u;
    // One slot per crossing, filled on first use, so a crossing touched only by left-out cells
    // adds no vertex. The size stays fixed, which keeps the reference taken in the lambda valid.
    std::vector<std::uint32_t> made(xs.size() * zs.size(), kNone);
    auto corner = [&](std::size_t i, std::size_t j) {
        std::uint32_t& v = made[j * xs.size() + i];
        if (v == kNone) {
            // The texture coordinates run from 0 to 1 over the whole grid, not over each cell.
            const glm::vec2 uv = (glm::vec2(xs[i], zs[j]) - lo) / glm::max(extent, glm::vec2(1e-6f));
            v = builder_.AddVertex({{xs[i], y, zs[j]}, up, uv, colorAt(xs[i], zs[j])});
        }
        return v;
    };
    for (std::size_t j = 0; j + 1 < zs.size(); ++j)
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            // Lines may coincide, as when a shaded border is half the width of a narrow floor and
            // its two inner lines meet. An empty `laid` means that no cell is held back.
            if (xs[i + 1] <= xs[i] || zs[j + 1] <= zs[j] || (laid && !laid(i, j)))
                continue;
            const std::uint32_t a = corner(i, j), b = corner(i + 1, j), c = corner(i + 1, j + 1),
                                d = corner(i, j + 1);
            builder_.AddTriangleFacing(a, b, c, up);
            builder_.AddTriangleFacing(a, c, d, up);
        }
    return *this;
}

ShapeMesh& ShapeMesh::Bands(const glm::vec3& base, float width, const glm::vec3& normal,
                            std::span<const float> ys, std::span<const glm::vec4> colors) {
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    const glm::vec3 half = glm::normalize(glm::cross(up, normal)) * (width / 2);
    std::uint32_t below[2] = {0, 0};
    // Stops at the shorter of the two lists. Three heights give six vertices and two bands; a
    // single height gives no triangles.
    for (std::size_t k = 0; k < ys.size() && k < colors.size(); ++k) {
        const glm::vec3 at = base + up * ys[k];
        const std::uint32_t row[2] = {builder_.AddVertex({at - half, normal, {0, ys[k]}, colors[k]}),
                                      builder_.AddVertex({at + half, normal, {1, ys[k]}, colors[k]})};
        // The first row has nothing below it. Later rows reuse the vertices of the row before, so
        // the colour runs on across the line without a step.
        if (k > 0) {
            builder_.AddTriangleFacing(below[0], below[1], row[1], normal);
            builder_.AddTriangleFacing(below[0], row[1], row[0], normal);
        }
        below[0] = row[0];
        below[1] = row[1];
    }
    return *this;
}

}  // namespace Game::Decor
