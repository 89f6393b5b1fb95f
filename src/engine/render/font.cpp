#include "engine/render/font.h"

#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include "engine/core/files.h"

namespace Engine::Render {
namespace {

constexpr int kFirst = 32;
constexpr int kCount = 224;
constexpr int kMaxAtlasSize = 4096;
// Far above any font the game ships (a full CJK font is about 20 MB).
constexpr std::size_t kMaxFontBytes = std::size_t{64} << 20;

// Decodes one character at i, which must be inside the string, and moves i forward by at least one
// byte, so the callers' loops end. A bad lead byte or a cut-off sequence yields '?', and the byte
// that broke the sequence is left to be read next.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i++);
    if (c < 0x80)
        return c;
    int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0)
        return U'?';
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // further bytes. For C3 A9 this gives 3, and the next step makes (3 << 6) | 0x29 = 0xE9.
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80)
            return U'?';
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

}  // namespace

std::unique_ptr<Font> Font::Load(const std::filesystem::path& path, float bakePixelHeight) {
    // Only a regular file of bounded size: a FIFO or a device there must not hang the start.
    std::optional<std::string> text;
    try {
        text = Files::ReadRegularText(path, kMaxFontBytes);
    } catch (const FileError& e) {
        throw std::runtime_error(std::string("Font::Load: ") + e.what());
    }
    if (!text)
        throw std::runtime_error("Font::Load: cannot open '" + path.string() + "': there is no such file");
    const std::vector<unsigned char> data(text->begin(), text->end());
    // stb_truetype trusts its input, so anything that is not plainly a TrueType / OpenType file
    // is refused before it is parsed (it would read outside the data).
    const bool tagged = data.size() >= 12 && (std::memcmp(data.data(), "\0\1\0\0", 4) == 0 ||
                                              std::memcmp(data.data(), "true", 4) == 0 ||
                                              std::memcmp(data.data(), "OTTO", 4) == 0);
    stbtt_fontinfo info;
    if (!tagged || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)))
        throw std::runtime_error("Font::Load: '" + path.string() + "' is not a TrueType font");
    // The smallest square atlas that holds every glyph (the baker reports a partial fit as negative).
    std::vector<unsigned char> coverage;
    std::vector<stbtt_bakedchar> baked(kCount);
    int size = 256;
    for (;; size *= 2) {
        if (size > kMaxAtlasSize)
            throw std::runtime_error("Font::Load: '" + path.string() + "' at " +
                                     std::to_string(bakePixelHeight) + " px does not fit a " +
                                     std::to_string(kMaxAtlasSize) + " px atlas");
        coverage.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
        if (stbtt_BakeFontBitmap(data.data(), 0, bakePixelHeight, coverage.data(), size, size, kFirst, kCount,
                                 baked.data()) > 0)
            break;
    }
    std::unique_ptr<Font> f(new Font());
    f->atlasSize_ = size;
    f->bakeHeight_ = bakePixelHeight;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float scale = stbtt_ScaleForPixelHeight(&info, bakePixelHeight);
    f->ascent_ = static_cast<float>(ascent) * scale;
    f->descent_ = static_cast<float>(-descent) * scale;
    for (const stbtt_bakedchar& b : baked)
        f->glyphs_.push_back({static_cast<float>(b.x0), static_cast<float>(b.y0), static_cast<float>(b.x1),
                              static_cast<float>(b.y1), b.xoff, b.yoff, b.xadvance});
    // The atlas is stored bottom-up like every texture: stb row r becomes texture row size-1-r.
    f->atlas_ = std::make_shared<Texture2D>(size, size, 0xFFFFFF00u);
    auto& px = f->atlas_->MutablePixels();
    const auto n = static_cast<std::size_t>(size);
    for (std::size_t r = 0; r < n; ++r)
        for (std::size_t x = 0; x < n; ++x)
            px[((n - 1 - r) * n + x) * 4 + 3] = coverage[r * n + x];
    return f;
}

const Font::Glyph& Font::GlyphFor(char32_t cp) const {
    // Anything outside the baked range, line breaks included, becomes '?', so the index stays
    // within the glyph table.
    if (cp < static_cast<char32_t>(kFirst) || cp >= static_cast<char32_t>(kFirst + kCount))
        cp = U'?';
    return glyphs_[static_cast<std::size_t>(cp) - kFirst];
}

std::vector<Font::Quad> Font::Layout(std::string_view utf8, glm::vec2 origin, float pixelSize) const {
    std::vector<Quad> out;
    // Glyph boxes are in baked pixels: text of size 24 from a font baked at 48 is scaled by 0.5.
    const float s = pixelSize / bakeHeight_;
    const float inv = 1.0f / static_cast<float>(atlasSize_);
    float x = origin.x;
    for (std::size_t i = 0; i < utf8.size();) {
        const Glyph& g = GlyphFor(NextCodePoint(utf8, i));
        const float w = (g.x1 - g.x0) * s, h = (g.y1 - g.y0) * s;
        // An offset of -10 at scale 0.5 with the baseline at 100 puts the top at 105.
        const float left = x + g.xoff * s,
                    top = origin.y - g.yoff * s;  // yoff is downwards from the baseline
        // Glyphs without area, such as a space, add no quad but still move the pen below.
        if (w > 0 && h > 0)
            out.push_back({{left, top - h, left + w, top},
                           {g.x0 * inv, 1.0f - g.y1 * inv, g.x1 * inv, 1.0f - g.y0 * inv}});
        x += g.advance * s;
    }
    return out;
}

float Font::MeasureWidth(std::string_view utf8, float pixelSize) const {
    float w = 0.0f;
    for (std::size_t i = 0; i < utf8.size();)
        w += GlyphFor(NextCodePoint(utf8, i)).advance;
    // Scaling once at the end gives the distance Layout moves its pen, up to rounding; empty text
    // measures 0.
    return w * pixelSize / bakeHeight_;
}

}  // namespace Engine::Render
