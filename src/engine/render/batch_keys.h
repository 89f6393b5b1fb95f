#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace Engine::Render {

/// Ids that are equal for meshes of equal geometry and for materials of equal properties, so
/// the draws of assets made separately but alike (the limbs of every humanoid) can share one
/// call. Each id is worked out once per version of its asset and cached.
class BatchKeys {
  public:
    /// Equal for meshes with the same vertices and triangles. A dynamic mesh (rebuilt every
    /// frame) keeps an id of its own instead of being compared. A mesh whose geometry changes
    /// may stop sharing the id of meshes still equal to its old geometry (fewer shared calls,
    /// never a wrong one).
    std::uint32_t MeshKey(const Mesh& mesh);
    /// Equal for materials with the same shader and properties, `_Color` aside (compare that
    /// apart where it matters). The fields `transparent`, `doubleSided` and
    /// `renderQueueOffset` are not part of it either.
    std::uint32_t MaterialKey(const Material& material);

  private:
    struct MeshEntry {
        std::weak_ptr<const void> life;
        std::uint64_t version = 0;
        std::uint32_t key = 0;
    };
    struct MaterialEntry {
        std::weak_ptr<const void> life;
        std::uint64_t version = 0;
        std::uint32_t key = 0;
    };
    // The first live mesh seen with some geometry: later ones are compared with it.
    struct MeshExample {
        const Mesh* mesh = nullptr;
        std::weak_ptr<const void> life;
        std::uint64_t version = 0;
        std::uint32_t key = 0;
        bool Current() const { return !life.expired() && mesh->Version() == version; }
    };
    // What a material key stands for, kept apart from the materials, which may change.
    struct MaterialLook {
        const Shader* shader = nullptr;
        std::map<std::string, glm::vec4> colors;  // but `_Color`
        std::map<std::string, float> floats;
        std::map<std::string, const Texture*> textures;
        std::uint32_t key = 0;
    };

    std::uint32_t MeshContentKey(const Mesh& mesh);
    std::uint32_t MaterialContentKey(const Material& material);
    void PruneIfLarge();

    std::unordered_map<const Mesh*, MeshEntry> meshes_;
    std::unordered_map<const Material*, MaterialEntry> materials_;
    std::unordered_multimap<std::size_t, MeshExample> meshContents_;
    std::unordered_multimap<std::size_t, MaterialLook> materialLooks_;
    std::uint32_t nextKey_ = 1;
    std::size_t pruneAt_ = 256;
};

}  // namespace Engine::Render
