#pragma once

#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/raw_texture.h"

namespace Engine::UI {

/// Shows a texture (a render texture, say) in its rectangle, stretched to fit and tinted by
/// its colour. Without a texture, or once its owner has released it, nothing is drawn.
class RawImage : public Graphic {
  public:
    /// Not owned: whoever made the texture keeps it alive.
    std::weak_ptr<const RawTexture> texture;
};

}  // namespace Engine::UI
