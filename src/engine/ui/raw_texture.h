#pragma once

namespace Engine::UI {

/// An image a `RawImage` can show as it is. The renderer's textures (loaded pictures and the
/// images cameras draw into) are such images; the canvas only holds them, the renderer draws.
class RawTexture {
  public:
    virtual ~RawTexture() = default;

  protected:
    RawTexture() = default;
    RawTexture(const RawTexture&) = default;
    RawTexture& operator=(const RawTexture&) = default;
};

}  // namespace Engine::UI
