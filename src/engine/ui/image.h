#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace Engine::UI {

enum class FillMethod { None, Horizontal, Radial360 };

/// A sprite (or a plain rectangle when it has none) tinted by its colour.
///
/// With a fill method, only `fillAmount` (0..1) of it is drawn: from the left edge for
/// horizontal fills, clockwise from the top for radial fills.
class Image : public Graphic {
  public:
    const Sprite* sprite = nullptr;  ///< non-owning; sprites live in the `SpriteRegistry`
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;

    void SetFillAmount(float amount);
};

}  // namespace Engine::UI
