#pragma once

#include <string>

#include <glm/vec4.hpp>

#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace Engine::Render {

class Camera;

/// Drawing operations available to image effects while a frame is being drawn.
class RenderContext {
  public:
    virtual ~RenderContext() = default;
    /// Makes `target` the image later clears draw into (null: the screen).
    virtual void SetRenderTarget(RenderTexture* target) = 0;
    /// Clears the current render target's depth and/or colour.
    virtual void Clear(bool depth, bool color, const glm::vec4& clearColor) = 0;
    /// Draws `source` over the whole of `destination` (null: the screen) through `material`'s
    /// pass `pass`, or copies it unchanged when `material` is null.
    virtual void Blit(const Texture& source, RenderTexture* destination, const Material* material = nullptr,
                      int pass = 0) = 0;
};

}  // namespace Engine::Render
