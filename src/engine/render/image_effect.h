#pragma once

#include "engine/core/behaviour.h"
#include "engine/render/texture.h"

namespace Engine::Render {

class RenderContext;

/// A full-screen effect on a camera's object. After the camera has drawn, each enabled effect
/// gets the camera's image in `source` and writes the result to `destination` (null: the
/// camera's own target, the screen or its target texture). Effects run in component order.
class ImageEffect : public Behaviour {
  public:
    virtual void OnRenderImage(RenderContext& context, RenderTexture& source, RenderTexture* destination) = 0;
};

}  // namespace Engine::Render
