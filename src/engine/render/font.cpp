#include "engine/render/font.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace Engine::Render {
namespace {

constexpr int kFirst = 32;
constexpr int kCount = 224;
constexpr int kMaxAtlasSize = 4096;

char32_t NextCodePoint(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i++);
    if (c < 0x80)
        return c;
    int extra = (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0)
        return U'?';
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80)
            return U'?';
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    return cp;
}

// Places every glyph in a square atlas of the given side, left to right in rows as tall as
// their tallest glyph and one pixel apart. False when they do not all fit.
bool PlaceGlyphs(const stbtt_fontinfo& info, float scale, int side, std::vector<int>& slots) {
    slots.clear();
    int x = 1, y = 1, bottom = 1;
    for (int c = kFirst; c < kFirst + kCount; ++c) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&info, stbtt_FindGlyphIndex(&info, c), scale, scale, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        if (x + w + 1 >= side)
            y = bottom, x = 1;
        if (y + h + 1 >= side)
            return false;
        slots.push_back(x);
        slots.push_back(y);
        x += w + 1;
        bottom = std::max(bottom, y + h + 1);
    }
    return true;
}

}  // namespace

// The font file's bytes and stb_truetype's view of them, which points into the bytes.
struct Font::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float scale = 1.0f;
};

Font::Font() : face_(std::make_unique<Face>()) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::filesystem::path& path, float bakePixelHeight) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        throw std::runtime_error("Font::Load: cannot open '" + path.string() + "'");
    std::unique_ptr<Font> f(new Font());
    Face& face = *f->face_;
    // Read in one piece: byte-wise stream iterators made this most of the load time.
    const std::streamoff length = in.tellg();
    face.data.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(face.data.data()), static_cast<std::streamsize>(face.data.size())))
        throw std::runtime_error("Font::Load: cannot read '" + path.string() + "'");
    const std::vector<unsigned char>& data = face.data;
    // stb_truetype trusts its input, so anything that is not plainly a TrueType / OpenType file
    // is refused before it is parsed (it would read outside the data).
    const bool tagged = data.size() >= 12 && (std::memcmp(data.data(), "\0\1\0\0", 4) == 0 ||
                                              std::memcmp(data.data(), "true", 4) == 0 ||
                                              std::memcmp(data.data(), "OTTO", 4) == 0);
    if (!tagged || !stbtt_InitFont(&face.info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)))
        throw std::runtime_error("Font::Load: '" + path.string() + "' is not a TrueType font");
    face.scale = stbtt_ScaleForPixelHeight(&face.info, bakePixelHeight);
    // The smallest square atlas, a power of two, that holds every glyph.
    std::vector<int> slots;
    int size = 256;
    for (; !PlaceGlyphs(face.info, face.scale, size, slots); size *= 2)
        if (size * 2 > kMaxAtlasSize)
            throw std::runtime_error("Font::Load: '" + path.string() + "' at " +
                                     std::to_string(bakePixelHeight) + " px does not fit a " +
                                     std::to_string(kMaxAtlasSize) + " px atlas");
    f->atlasSize_ = size;
    f->bakeHeight_ = bakePixelHeight;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &gap);
    f->ascent_ = static_cast<float>(ascent) * face.scale;
    f->descent_ = static_cast<float>(-descent) * face.scale;
    for (int c = kFirst; c < kFirst + kCount; ++c) {
        Glyph g;
        g.index = stbtt_FindGlyphIndex(&face.info, c);
        int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphHMetrics(&face.info, g.index, &advance, &bearing);
        stbtt_GetGlyphBitmapBox(&face.info, g.index, face.scale, face.scale, &x0, &y0, &x1, &y1);
        const auto slot = static_cast<std::size_t>(c - kFirst) * 2;
        g.x0 = static_cast<float>(slots[slot]);
        g.y0 = static_cast<float>(slots[slot + 1]);
        g.x1 = g.x0 + static_cast<float>(x1 - x0);
        g.y1 = g.y0 + static_cast<float>(y1 - y0);
        g.xoff = static_cast<float>(x0);
        g.yoff = static_cast<float>(y0);
        g.advance = face.scale * static_cast<float>(advance);
        f->glyphs_.push_back(g);
    }
    f->atlas_ = std::make_shared<Texture2D>(size, size, 0xFFFFFF00u);
    return f;
}

void Font::Rasterise(Glyph& g) const {
    g.drawn = true;
    const int w = static_cast<int>(g.x1 - g.x0), h = static_cast<int>(g.y1 - g.y0);
    if (w <= 0 || h <= 0)
        return;
    std::vector<unsigned char> coverage(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    stbtt_MakeGlyphBitmap(&face_->info, coverage.data(), w, h, w, face_->scale, face_->scale, g.index);
    // The atlas is stored bottom-up like every texture: glyph row r lands on texture row
    // size-1-(y0+r).
    auto& px = atlas_->MutablePixels();
    const auto n = static_cast<std::size_t>(atlasSize_);
    const auto left = static_cast<std::size_t>(g.x0), top = static_cast<std::size_t>(g.y0);
    for (std::size_t r = 0; r < static_cast<std::size_t>(h); ++r)
        for (std::size_t x = 0; x < static_cast<std::size_t>(w); ++x)
            px[((n - 1 - (top + r)) * n + left + x) * 4 + 3] = coverage[r * static_cast<std::size_t>(w) + x];
}

Font::Glyph& Font::GlyphFor(char32_t cp) const {
    if (cp < static_cast<char32_t>(kFirst) || cp >= static_cast<char32_t>(kFirst + kCount))
        cp = U'?';
    return glyphs_[static_cast<std::size_t>(cp) - kFirst];
}

std::vector<Font::Quad> Font::Layout(std::string_view utf8, glm::vec2 origin, float pixelSize) const {
    std::vector<Quad> out;
    const float s = pixelSize / bakeHeight_;
    const float inv = 1.0f / static_cast<float>(atlasSize_);
    float x = origin.x;
    for (std::size_t i = 0; i < utf8.size();) {
        Glyph& g = GlyphFor(NextCodePoint(utf8, i));
        if (!g.drawn)
            Rasterise(g);
        const float w = (g.x1 - g.x0) * s, h = (g.y1 - g.y0) * s;
        const float left = x + g.xoff * s,
                    top = origin.y - g.yoff * s;  // yoff is downwards from the baseline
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
    return w * pixelSize / bakeHeight_;
}

}  // namespace Engine::Render
