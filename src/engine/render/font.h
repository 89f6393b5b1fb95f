#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/texture.h"

namespace Engine::Render {

/// A TrueType font baked into a glyph atlas (code points 32..255) at one pixel height and
/// scaled for other sizes. Text is UTF-8; code points outside the atlas draw as '?'.
class Font {
  public:
    /// Loads and bakes a .ttf file. Throws std::runtime_error naming the file when it cannot.
    static std::unique_ptr<Font> Load(const std::filesystem::path& path, float bakePixelHeight = 48.0f);

    /// One glyph quad: screen rectangle (x0, y0, x1, y1, y up) and atlas uv rectangle.
    struct Quad {
        glm::vec4 rect;
        glm::vec4 uv;
    };
    /// Lays out one line with its baseline starting at `origin` (pixels, y up) at `pixelSize`.
    std::vector<Quad> Layout(std::string_view utf8, glm::vec2 origin, float pixelSize) const;
    /// Width in pixels of one line at `pixelSize`.
    float MeasureWidth(std::string_view utf8, float pixelSize) const;
    /// Distance from the baseline to the top of the tallest letters, at `pixelSize`.
    float Ascent(float pixelSize) const { return ascent_ * pixelSize / bakeHeight_; }
    float Descent(float pixelSize) const { return descent_ * pixelSize / bakeHeight_; }

    /// White glyphs with coverage in alpha, in the smallest square (power of two) that holds them.
    const std::shared_ptr<Texture2D>& Atlas() const { return atlas_; }

  private:
    Font() = default;
    struct Glyph {
        float x0, y0, x1, y1;  // atlas pixels
        float xoff, yoff, advance;
    };
    const Glyph& GlyphFor(char32_t cp) const;
    std::vector<Glyph> glyphs_;
    std::shared_ptr<Texture2D> atlas_;
    float bakeHeight_ = 48.0f;
    int atlasSize_ = 0;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
};

}  // namespace Engine::Render
