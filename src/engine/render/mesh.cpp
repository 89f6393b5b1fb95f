/*
 * Stores a triangle list, checks it on the way in and keeps derived data in step with it. The
 * constructor, `SetData` and `Clear` all end in `SwapData`, which validates the indices and
 * remembers the largest. It shares `TakeVertices` with `SwapVertices`, which marks the bounds
 * stale and raises the version. The bounds are measured later, when `LocalBounds` is asked.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace Engine::Render {

Mesh::Mesh() = default;

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) : Mesh() {
    SetData(std::move(vertices), std::move(indices));
}

void Mesh::SetData(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) {
    SwapData(vertices, indices);
}

void Mesh::SwapData(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices) {
    if (indices.size() % 3 != 0)
        throw std::invalid_argument("Mesh::SetData: index count " + std::to_string(indices.size()) +
                                    " is not a multiple of 3");
    // The largest index first, in one branch-free pass: meshes rebuilt every frame check theirs too.
    std::uint32_t largest = 0;
    for (std::uint32_t i : indices)
        largest = std::max(largest, i);
    // An empty list leaves `largest` at 0, which would wrongly fail against zero vertices, hence
    // the first test. The second scan runs only on failure, to name the first bad index: with 3
    // vertices, 0, 1, 3 reports 3.
    if (!indices.empty() && largest >= vertices.size())
        for (std::uint32_t i : indices)
            if (i >= vertices.size())
                throw std::out_of_range("Mesh::SetData: index " + std::to_string(i) + " outside " +
                                        std::to_string(vertices.size()) + " vertices");
    // All checks come before the first swap, so a throw leaves the mesh and the passed vectors as
    // they were.
    indices_.swap(indices);
    largestIndex_ = largest;
    TakeVertices(vertices);
}

void Mesh::SwapVertices(std::vector<Vertex>& vertices) {
    // The remembered index stands in for a scan: if it is 4, four vertices throw and five pass.
    if (!indices_.empty() && largestIndex_ >= vertices.size())
        throw std::out_of_range("Mesh::SetData: index " + std::to_string(largestIndex_) + " outside " +
                                std::to_string(vertices.size()) + " vertices");
    TakeVertices(vertices);
}

void Mesh::TakeVertices(std::vector<Vertex>& vertices) {
    vertices_.swap(vertices);
    boundsStale_ = true;
    ++version_;
}

const Bounds& Mesh::LocalBounds() const {
    if (boundsStale_) {
        boundsStale_ = false;
        bounds_ = {};
        if (!vertices_.empty()) {
            // Starts from a real vertex, not zero, so the box doesn't stretch to the origin: x
            // from 2 to 5 gives 2..5, not 0..5. Without vertices the box stays all zero.
            glm::vec3 low = vertices_.front().position, high = low;
            for (const Vertex& v : vertices_) {
                low = glm::min(low, v.position);
                high = glm::max(high, v.position);
            }
            bounds_.min = low;
            bounds_.max = high;
        }
    }
    return bounds_;
}

void Mesh::Clear() {
    SetData({}, {});
}

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> sums(vertices_.size(), glm::vec3(0.0f));
    for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
        const std::uint32_t a = indices_[t], b = indices_[t + 1], c = indices_[t + 2];
        // Clockwise seen from the front in the left-handed world: this cross product points
        // out of the front side, and its length is twice the triangle's area.
        const glm::vec3 n = glm::cross(vertices_[b].position - vertices_[a].position,
                                       vertices_[c].position - vertices_[a].position);
        // Added unnormalised, so bigger triangles weigh more: areas 2 and 1 add vectors of length
        // 4 and 2.
        sums[a] += n;
        sums[b] += n;
        sums[c] += n;
    }
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        const float length = glm::length(sums[i]);
        // A zero sum, from no triangles or from opposite ones cancelling out, can't be divided by
        // its length, so it becomes +y.
        vertices_[i].normal = length > 0.0f ? sums[i] / length : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    // Positions did not move, so the bounds stay valid and only the version rises.
    ++version_;
}

}  // namespace Engine::Render
