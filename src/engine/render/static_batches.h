#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/batch_keys.h"
#include "engine/render/mesh.h"

namespace Engine::Render {

class Material;
class MeshRenderer;

/// Level geometry merged at build time: static renderers of alike materials on the same layer
/// become one mesh in world space per square of the ground, so a camera culls the parts it
/// cannot see and draws each visible part in one call.
class StaticBatches {
  public:
    struct Batch {
        std::shared_ptr<Mesh> mesh;          ///< in world space
        const Material* material = nullptr;  ///< the first member's; all members' are alike
        int layer = 0;
    };

    /// Side of the squares of the ground, in world units, each of which gets its own batches.
    static constexpr float kCellSize = 32.0f;

    /// Merges `renderers` anew when they, their meshes, their materials, those assets' versions
    /// or their layers are not the ones of the last call. (Moving a static renderer is not noticed.)
    void Update(const std::vector<MeshRenderer*>& renderers, BatchKeys& keys);
    const std::vector<Batch>& Batches() const { return batches_; }
    void Clear();

  private:
    struct Member {
        const MeshRenderer* renderer;
        const Mesh* mesh;
        const Material* material;
        std::uint64_t meshVersion, materialVersion;
        int layer;
        bool operator==(const Member&) const = default;
    };
    static Member MemberOf(const MeshRenderer& renderer);
    bool Unchanged(const std::vector<MeshRenderer*>& renderers) const;

    std::vector<Member> merged_;  // what the batches were made of
    std::vector<Batch> batches_;
};

}  // namespace Engine::Render
