#pragma once

#include <glm/vec4.hpp>

#include "engine/core/behaviour.h"

namespace Engine::UI {

/// Something drawn on a canvas: a colour (red, green, blue, alpha in 0..1) and whether it
/// catches touches. The element's rectangle is the `RectTransform` on the same object.
class Graphic : public Behaviour {
  public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;  ///< hit-tested by touches and the mouse

    glm::vec4 Color() const { return color; }
    void SetColor(const glm::vec4& c) { color = c; }
    float Alpha() const { return color.a; }
    /// Changes the alpha only; red, green and blue stay.
    void SetAlpha(float a) { color.a = a; }

    /// Alpha of the colour multiplied by every enclosing canvas group's alpha.
    float EffectiveAlpha() const;
};

}  // namespace Engine::UI
