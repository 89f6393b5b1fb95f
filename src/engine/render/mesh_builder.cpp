/*
 * Gathers vertices and indices in two growing lists, which the shape helpers append to and the
 * colour and occlusion passes then rewrite in place. `WriteTo` and `Build` hand copies to a
 * `Mesh`, which checks the indices and throws on a bad one.
 */
#include "engine/render/mesh_builder.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace Engine::Render {

std::uint32_t MeshBuilder::AddVertex(const Vertex& v) {
    vertices_.push_back(v);
    return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void MeshBuilder::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices_.insert(indices_.end(), {a, b, c});
}

void MeshBuilder::AddTriangleFacing(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                                    const glm::vec3& facing) {
    // `at` throws on an unknown index before a triangle is added; plain `AddTriangle` leaves that
    // check to the mesh.
    const glm::vec3& pa = vertices_.at(a).position;
    const glm::vec3& pb = vertices_.at(b).position;
    const glm::vec3& pc = vertices_.at(c).position;
    // Clockwise seen from the front in a left-handed frame: cross(b - a, c - a) points at the viewer.
    if (glm::dot(glm::cross(pb - pa, pc - pa), facing) >= 0.0f)
        AddTriangle(a, b, c);
    else
        AddTriangle(a, c, b);
}

void MeshBuilder::AddQuad(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
                          const glm::vec3& normal, const glm::vec4& color) {
    std::uint32_t i0 = AddVertex({p0, normal, {0, 0}, color});
    std::uint32_t i1 = AddVertex({p1, normal, {1, 0}, color});
    std::uint32_t i2 = AddVertex({p2, normal, {1, 1}, color});
    std::uint32_t i3 = AddVertex({p3, normal, {0, 1}, color});
    // Both halves share the p0-p2 diagonal. For (0,0,0), (1,0,0), (1,0,1) with normal +y the cross
    // product is (0,-1,0), so the first is stored as i0, i2, i1.
    AddTriangleFacing(i0, i1, i2, normal);
    AddTriangleFacing(i0, i2, i3, normal);
}

void MeshBuilder::SetColor(const glm::vec4& color) {
    for (Vertex& v : vertices_)
        v.color = color;
}

void MeshBuilder::SetOcclusion(float occlusion) {
    for (Vertex& v : vertices_)
        v.occlusion = occlusion;
}

void MeshBuilder::DarkenTowardsGround(float groundY, float height, float darkest) {
    for (Vertex& v : vertices_) {
        // With ground 0, height 2 and darkest 0.4, a vertex at y 0.5 gets t 0.25 and factor 0.55.
        // A height of zero or less changes nothing and avoids the division.
        const float t = height > 0.0f ? glm::clamp((v.position.y - groundY) / height, 0.0f, 1.0f) : 1.0f;
        v.occlusion *= glm::mix(darkest, 1.0f, t);
    }
}

void MeshBuilder::WriteTo(Mesh& mesh) const {
    mesh.SetData(vertices_, indices_);
}

std::shared_ptr<Mesh> MeshBuilder::Build() const {
    return std::make_shared<Mesh>(vertices_, indices_);
}

void MeshBuilder::Clear() {
    vertices_.clear();
    indices_.clear();
}

}  // namespace Engine::Render
