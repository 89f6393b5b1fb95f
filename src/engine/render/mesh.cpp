#include "engine/render/mesh.h"

#include <stdexcept>
#include <string>

#include <glm/common.hpp>

namespace Engine::Render {

Mesh::Mesh() : life_(std::make_shared<int>(0)) {}

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) : Mesh() {
    SetData(std::move(vertices), std::move(indices));
}

void Mesh::SetData(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices) {
    if (indices.size() % 3 != 0)
        throw std::invalid_argument("Mesh::SetData: index count " + std::to_string(indices.size()) +
                                    " is not a multiple of 3");
    for (std::uint32_t i : indices)
        if (i >= vertices.size())
            throw std::out_of_range("Mesh::SetData: index " + std::to_string(i) + " outside " +
                                    std::to_string(vertices.size()) + " vertices");
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    bounds_ = {};
    if (!vertices_.empty()) {
        bounds_.min = bounds_.max = vertices_.front().position;
        for (const Vertex& v : vertices_) {
            bounds_.min = glm::min(bounds_.min, v.position);
            bounds_.max = glm::max(bounds_.max, v.position);
        }
    }
    ++version_;
}

void Mesh::Clear() {
    SetData({}, {});
}

}  // namespace Engine::Render
