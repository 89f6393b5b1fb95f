#include "game/decor/shape_mesh.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace Game::Decor {

using Engine::Render::Vertex;

ShapeMesh& ShapeMesh::Box(const glm::vec3& base, const glm::vec3& size, const glm::vec4& color) {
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
    const std::uint32_t topCenter = builder_.AddVertex({top, up, {0.5f, 0.5f}, color});
    const std::uint32_t bottomCenter = builder_.AddVertex({base, -up, {0.5f, 0.5f}, color});
    auto rim = [&](int i) {
        const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        return glm::vec3(std::cos(a), 0.0f, std::sin(a));
    };
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 d0 = rim(i), d1 = rim(i + 1);
        const std::uint32_t t0 = builder_.AddVertex({top + d0 * radius, up, {0, 0}, color});
        const std::uint32_t t1 = builder_.AddVertex({top + d1 * radius, up, {0, 0}, color});
        builder_.AddTriangleFacing(topCenter, t0, t1, up);
        const std::uint32_t b0 = builder_.AddVertex({base + d0 * radius, -up, {0, 0}, color});
        const std::uint32_t b1 = builder_.AddVertex({base + d1 * radius, -up, {0, 0}, color});
        builder_.AddTriangleFacing(bottomCenter, b0, b1, -up);
        const std::uint32_t s0 = builder_.AddVertex({base + d0 * radius, d0, {0, 0}, color});
        const std::uint32_t s1 = builder_.AddVertex({base + d1 * radius, d1, {0, 0}, color});
        const std::uint32_t s2 = builder_.AddVertex({top + d1 * radius, d1, {0, 0}, color});
        const std::uint32_t s3 = builder_.AddVertex({top + d0 * radius, d0, {0, 0}, color});
        const glm::vec3 out = d0 + d1;
        builder_.AddTriangleFacing(s0, s1, s2, out);
        builder_.AddTriangleFacing(s0, s2, s3, out);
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
    builder_.AddTriangleFacing(a, b, c, up);
    builder_.AddTriangleFacing(a, c, d, up);
    return *this;
}

ShapeMesh& ShapeMesh::Panel(const glm::vec3& center, const glm::vec2& size, const glm::vec3& normal,
                            const glm::vec4& color) {
    const glm::vec3 up{0.0f, 1.0f, 0.0f};
    const glm::vec3 across = glm::normalize(glm::cross(up, normal));
    const glm::vec3 w = across * (size.x / 2), h = up * (size.y / 2);
    builder_.AddQuad(center - w - h, center + w - h, center + w + h, center - w + h, normal, color);
    return *this;
}

}  // namespace Game::Decor
