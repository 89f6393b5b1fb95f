#pragma once

#include <cstdint>
#include <memory>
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
    struct MaterialKeys {
        std::uint32_t full = 0;          ///< shader and every property
        std::uint32_t withoutColor = 0;  ///< the same, but any `_Color`
    };

    /// Equal for meshes with the same vertices and triangles. A dynamic mesh (rebuilt every
    /// frame) keeps an id of its own instead of being compared.
    std::uint32_t MeshKey(const Mesh& mesh);
    /// The fields `transparent`, `doubleSided` and `renderQueueOffset` are not part of these.
    MaterialKeys MaterialKey(const Material& material);

  private:
    struct MeshEntry {
        std::weak_ptr<const void> life;
        std::uint64_t version = 0;
        std::uint32_t key = 0;
    };
    struct MaterialEntry {
        std::weak_ptr<const void> life;
        std::uint64_t version = 0;
        MaterialKeys keys;
    };
    // The first live asset seen with a given content: later ones are compared with it.
    template <class T>
    struct Representative {
        const T* asset = nullptr;
        std::weak_ptr<const void> life;
        std::uint64_t version = 0;
        std::uint32_t key = 0;
        bool Current() const { return !life.expired() && asset->Version() == version; }
    };

    std::uint32_t MeshContentKey(const Mesh& mesh);
    std::uint32_t MaterialContentKey(const Material& material, bool withColor);
    void PruneIfLarge();

    std::unordered_map<const Mesh*, MeshEntry> meshes_;
    std::unordered_map<const Material*, MaterialEntry> materials_;
    std::unordered_multimap<std::size_t, Representative<Mesh>> meshContents_;
    std::unordered_multimap<std::size_t, Representative<Material>> materialContents_;
    std::uint32_t nextKey_ = 1;
    std::size_t pruneAt_ = 256;
};

}  // namespace Engine::Render
