#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace Engine::UI {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// A text label laid into its rectangle. Drawing (font, glyphs) is the renderer's business;
/// the label holds what to draw. Labels do not catch touches by default.
class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 36.0f;  ///< canvas units
    TextAlignment alignment = TextAlignment::Center;

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
};

}  // namespace Engine::UI
