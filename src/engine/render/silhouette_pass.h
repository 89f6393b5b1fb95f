#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/batch_keys.h"
#include "engine/render/draw_batcher.h"
#include "engine/render/graphics_device.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"

namespace Engine::Render {

/// Shows renderers that carry a silhouette colour (`Renderer::silhouette`) where other opaque
/// geometry hides them. A view is drawn in this order: the opaque scene without those
/// renderers; their meshes in their silhouette colours, blended, with no depth test; the
/// renderers themselves as usual, which cover their silhouettes wherever they are in view (so
/// a limb in front of another never shows the other's silhouette); the transparent draws.
/// Silhouettes of equal meshes share one instanced call.
class SilhouettePass {
  public:
    SilhouettePass();
    ~SilhouettePass();

    /// Takes the opaque draws `opaque[first..]`, all of one renderer, out of the scene's list
    /// and queues that renderer's silhouette in `color`. `keys` is null when not grouping.
    void Take(std::vector<PassDraw>& opaque, std::size_t first, const glm::vec4& color,
              GraphicsDevice& device, BatchKeys* keys);
    /// Draws the view in the order above through `batcher`, then forgets the queued draws.
    void Submit(GraphicsDevice& device, DrawBatcher& batcher, std::vector<PassDraw>& opaque,
                std::vector<PassDraw>& transparent, const FrameUniforms& frame, bool grouping);

  private:
    const Material& MaterialFor(const glm::vec4& color);

    std::unique_ptr<Shader> shader_;
    // One material per colour in use: a single draw takes its colour from `_Color`.
    std::vector<std::pair<glm::vec4, std::unique_ptr<Material>>> materials_;
    std::vector<PassDraw> shown_;        // the flagged renderers' own draws
    std::vector<PassDraw> silhouettes_;  // one per flagged renderer
    std::vector<PassDraw> none_;
};

}  // namespace Engine::Render
