/*
 * Bakes static renderers into world-space meshes. Update takes a snapshot of each renderer's
 * inputs and returns early while these equal the last snapshot; otherwise it drops the old
 * batches, sorts the renderers into slots by key and appends their transformed geometry. The
 * finished vertex and index lists go into the batch meshes at the very end.
 */
#include "engine/render/static_batches.h"

#include <cmath>
#include <map>
#include <tuple>

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"

namespace Engine::Render {

// With the snapshot emptied too, the next Update that gets any renderer rebuilds; an empty list
// counts as unchanged, which fits having no batches.
void StaticBatches::Clear() {
    merged_.clear();
    batches_.clear();
}

// Mesh and material are dereferenced for their versions, so a renderer passed to Update must have
// both.
StaticBatches::Member StaticBatches::MemberOf(const MeshRenderer& r) {
    return {&r,
            r.GetMesh(),
            r.GetMaterial(),
            r.GetMesh()->Version(),
            r.GetMaterial()->Version(),
            r.gameObject().Layer()};
}

// Compares position by position, so the same renderers in another order also cause a rebuild.
bool StaticBatches::Unchanged(const std::vector<MeshRenderer*>& renderers) const {
    if (renderers.size() != merged_.size())
        return false;
    for (std::size_t i = 0; i < renderers.size(); ++i)
        if (!(MemberOf(*renderers[i]) == merged_[i]))
            return false;
    return true;
}

void StaticBatches::Update(const std::vector<MeshRenderer*>& renderers, BatchKeys& keys) {
    if (Unchanged(renderers))
        return;
    merged_.clear();
    for (const MeshRenderer* r : renderers)
        merged_.push_back(MemberOf(*r));
    batches_.clear();
    // Material, its drawing fields, layer and square of the ground -> the batch being filled.
    using Key = std::tuple<std::uint32_t, float, float, float, float, bool, int, int, int, int>;
    // The mapped number indexes batches_, vertices and indices alike; the three must grow
    // together.
    std::map<Key, std::size_t> slots;
    std::vector<std::vector<Vertex>> vertices;
    std::vector<std::vector<std::uint32_t>> indices;
    for (MeshRenderer* r : renderers) {
        const Mesh& mesh = *r->GetMesh();
        const Material& material = *r->GetMaterial();
        const glm::mat4 toWorld = r->transform().LocalToWorldMatrix();
        // The centre of the mesh bounds picks the square, so a mesh that crosses a border still
        // goes whole into one batch. Rounding down keeps squares equal around zero: x = -5 falls
        // in square -1 and x = 5 in square 0, where a plain cast would put both in 0.
        const glm::vec3 center = glm::vec3(toWorld * glm::vec4(mesh.LocalBounds().Center(), 1.0f));
        const glm::vec4 color = material.Color();
        const Key key{keys.MaterialKey(material),
                      color.r,
                      color.g,
                      color.b,
                      color.a,
                      material.doubleSided,
                      material.renderQueueOffset,
                      r->gameObject().Layer(),
                      static_cast<int>(std::floor(center.x / kCellSize)),
                      static_cast<int>(std::floor(center.z / kCellSize))};
        // For a new key, the current batch count is the index the batch pushed below will get.
        auto [slot, added] = slots.try_emplace(key, batches_.size());
        if (added) {
            batches_.push_back({std::make_shared<Mesh>(), &material, r->gameObject().Layer()});
            vertices.emplace_back();
            indices.emplace_back();
        }
        std::vector<Vertex>& v = vertices[slot->second];
        std::vector<std::uint32_t>& i = indices[slot->second];
        // Must be read before this mesh's vertices are appended: with 24 already in the batch, its
        // index 3 becomes 27.
        const auto base = static_cast<std::uint32_t>(v.size());
        // The inverse transpose keeps normals perpendicular to their surfaces under non-uniform
        // scale.
        const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(toWorld)));
        for (Vertex vertex : mesh.Vertices()) {
            vertex.position = glm::vec3(toWorld * glm::vec4(vertex.position, 1.0f));
            vertex.normal = normals * vertex.normal;
            v.push_back(vertex);
        }
        for (std::uint32_t index : mesh.Indices())
            i.push_back(base + index);
    }
    // Waits until all renderers are merged, because a later one may still add to any batch.
    for (std::size_t b = 0; b < batches_.size(); ++b)
        batches_[b].mesh->SwapData(vertices[b], indices[b]);
}

}  // namespace Engine::Render
