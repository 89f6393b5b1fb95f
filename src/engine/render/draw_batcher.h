#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/graphics_device.h"
#include "engine/render/renderer.h"

namespace Engine::Render {

/// One mesh to draw through one pass in a camera view, with what decides whether it can share
/// a call with others.
struct PassDraw {
    DrawItem item;
    const ShaderPass* pass = nullptr;
    PassState state;
    float sortKey = 0.0f;
    int order = 0;  ///< place in the view's list: ties of the sort keep it
    int queue = 0;  ///< the material's render queue offset
    // Filled when grouping:
    std::uint32_t meshKey = 0;        ///< equal for equal geometry
    std::uint32_t materialKey = 0;    ///< equal for alike materials, `_Color` aside
    bool instanceable = false;        ///< the pass can be drawn instanced
    bool colorPerInstance = false;    ///< each member's colour goes with its instance
    bool mergeable = false;           ///< a small dynamic mesh, merged into one stream with its like
    glm::vec4 color{1.0f};            ///< the material's `_Color`
    glm::vec4 screen{0.0f};           ///< world bounds on screen: min x, min y, max x, max y (clip space)
    float bottom = 0.0f, top = 0.0f;  ///< world bounds' height range
};

/// Issues a view's draws: the opaque ones in any order, grouped by pass, material and mesh;
/// the transparent ones back to front. With grouping on, alike draws become one instanced call
/// (equal meshes) or one call over a merged stream (small dynamic meshes, in world space).
/// Transparent draws join a group drawn earlier only when that changes nothing on screen: the
/// draws they move past cover other pixels, or both are flat layers at about one height (view
/// cones and shadows on the ground), whose order among themselves was arbitrary already.
class DrawBatcher {
  public:
    /// Layers at most this thick (world units) count as flat...
    static constexpr float kFlatThickness = 0.05f;
    /// ...and two of them as at one height when their bottoms are at most this far apart.
    static constexpr float kSameHeight = 0.25f;
    /// Dynamic meshes of at most this many vertices are merged.
    static constexpr std::size_t kMergeVertexLimit = 4096;

    /// Sorts and draws. `opaque` is reordered; with `grouping` false every draw is its own call.
    void Submit(GraphicsDevice& device, std::vector<PassDraw>& opaque, std::vector<PassDraw>& transparent,
                const FrameUniforms& frame, bool grouping);

  private:
    struct Group {
        int first = 0, last = 0, count = 0;
    };
    void GroupTransparent(const std::vector<PassDraw>& draws);
    void DrawGroup(GraphicsDevice& device, const std::vector<PassDraw>& draws, const Group& group,
                   const FrameUniforms& frame);
    const Mesh& Merge(const std::vector<PassDraw>& draws, const Group& group);

    std::vector<Group> groups_;
    std::vector<int> next_;     // the next member of a draw's group, -1 at its end
    std::vector<int> groupOf_;  // a draw's group
    std::vector<InstanceData> instances_;
    std::vector<std::unique_ptr<Mesh>> merged_;  // streams reused from view to view
    std::size_t mergedUsed_ = 0;
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace Engine::Render
