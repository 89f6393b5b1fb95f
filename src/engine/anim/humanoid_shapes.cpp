/*
 * Builds two origin-centred meshes through a mesh builder. The bevelled box gives each face, edge
 * strip and corner its own vertices, so every piece keeps one flat normal; tapering then reshapes
 * the finished mesh before it is returned. The cube does the opposite and shares its corners
 * between faces.
 */
#include "engine/anim/humanoid_shapes.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/render/mesh_builder.h"

namespace Engine::Anim {

std::shared_ptr<Render::Mesh> HumanoidShapes::RoundedBox(const glm::vec3& size, float bevel, float taper) {
    const glm::vec3 h = size * 0.5f;
    // Stopping short of half the smallest side keeps every inset positive, so no face collapses or
    // turns inside out. For sides 0.4, 0.6, 0.2 and a bevel of 0.2, b becomes 0.098 and the z
    // inset 0.002.
    const float b = std::clamp(bevel, 0.0f, 0.49f * std::min({size.x, size.y, size.z}));
    const glm::vec3 in = h - glm::vec3(b);
    // A point given per axis as (sign, inset?): on the face of that axis when not inset.
    auto at = [&](const glm::vec3& sign, const glm::bvec3& onFace) {
        glm::vec3 p;
        for (int i = 0; i < 3; ++i)
            p[i] = sign[i] * (onFace[i] ? h[i] : in[i]);
        return p;
    };
    Render::MeshBuilder mb;
    for (int a = 0; a < 3; ++a) {
        const int u = (a + 1) % 3, v = (a + 2) % 3;
        for (float sa : {-1.0f, 1.0f}) {
            glm::bvec3 face(false);
            face[a] = true;
            glm::vec3 n(0.0f);
            n[a] = sa;
            glm::vec3 s[4];
            const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (int k = 0; k < 4; ++k) {
                s[k][a] = sa;
                s[k][u] = corners[k][0];
                s[k][v] = corners[k][1];
            }
            mb.AddQuad(at(s[0], face), at(s[1], face), at(s[2], face), at(s[3], face), n);
            // The bevel along the edge this face shares with the +u/-u face, for each side of u.
            for (float su : {-1.0f, 1.0f}) {
                // Pairing each axis only with the next one (xy, yz, zx) visits each of the twelve
                // edges once. The strip runs from this face's border to the neighbour's.
                glm::bvec3 other(false);
                other[u] = true;
                glm::vec3 p0(0.0f), p1(0.0f);
                p0[a] = p1[a] = sa;
                p0[u] = p1[u] = su;
                p0[v] = -1.0f;
                p1[v] = 1.0f;
                glm::vec3 en(0.0f);
                en[a] = sa;
                en[u] = su;
                mb.AddQuad(at(p0, face), at(p1, face), at(p1, other), at(p0, other), glm::normalize(en));
            }
        }
    }
    // Face and edge pieces are all inset near a corner, which leaves a triangular hole there; its
    // three points each lie on a different face.
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                const glm::vec3 s(sx, sy, sz);
                const glm::vec3 n = glm::normalize(s);
                const auto i0 = mb.AddVertex({at(s, {true, false, false}), n});
                const auto i1 = mb.AddVertex({at(s, {false, true, false}), n});
                const auto i2 = mb.AddVertex({at(s, {false, false, true}), n});
                mb.AddTriangleFacing(i0, i1, i2, n);
            }
    auto mesh = mb.Build();
    // The x scale runs linearly from `taper` at the bottom to 1 at the top: with 0.8, it is 0.8,
    // 0.9 at mid-height, then 1. A zero height is skipped because the formula divides by it.
    if (taper != 1.0f && size.y > 0.0f) {
        std::vector<Render::Vertex> vertices = mesh->Vertices();
        for (Render::Vertex& vx : vertices)
            vx.position.x *= taper + (1.0f - taper) * (vx.position.y / size.y + 0.5f);
        std::vector<std::uint32_t> indices = mesh->Indices();
        mesh->SetData(std::move(vertices), std::move(indices));
    }
    return mesh;
}

std::shared_ptr<Render::Mesh> HumanoidShapes::CornerCube() {
    Render::MeshBuilder mb;
    // Corner k sits at -0.5 or +0.5 on x, y and z by bits 0, 1 and 2 of k.
    for (int k = 0; k < 8; ++k) {
        const glm::vec3 p{k & 1 ? 0.5f : -0.5f, k & 2 ? 0.5f : -0.5f, k & 4 ? 0.5f : -0.5f};
        mb.AddVertex({p, glm::normalize(p)});
    }
    for (int axis = 0; axis < 3; ++axis) {
        const int bit = 1 << axis, u = 1 << ((axis + 1) % 3), v = 1 << ((axis + 2) % 3);
        for (int side : {0, bit}) {
            glm::vec3 n(0.0f);
            n[axis] = side ? 1.0f : -1.0f;
            // Fixing the axis bit selects one face's corners. For x at +0.5, side is 1, u is 2 and
            // v is 4, giving corners 1, 3, 7 and 5, split along the diagonal 1 to 7.
            const auto c = [&](int k) { return static_cast<std::uint32_t>(side | k); };
            mb.AddTriangleFacing(c(0), c(u), c(u | v), n);
            mb.AddTriangleFacing(c(0), c(u | v), c(v), n);
        }
    }
    return mb.Build();
}

}  // namespace Engine::Anim
