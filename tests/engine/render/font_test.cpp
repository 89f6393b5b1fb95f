#include <filesystem>

#include <gtest/gtest.h>

#include "engine/render/font.h"

namespace {

using Engine::Render::Font;

const std::filesystem::path kFont = std::filesystem::path(QF_ASSETS_DIR) / "fonts/DejaVuSans.ttf";

TEST(Font, AtlasGrowsToHoldEveryGlyph) {
    for (float px : {24.0f, 48.0f, 160.0f}) {
        auto f = Font::Load(kFont, px);
        const int size = f->Atlas()->Width();
        EXPECT_EQ(size, f->Atlas()->Height());
        EXPECT_EQ(size & (size - 1), 0) << "a power of two";
        // The last Latin-1 letter is baked (a partial bake would leave it empty).
        EXPECT_FALSE(f->Layout("\xC3\xBF", {0, 0}, px).empty()) << px;  // y with diaeresis
    }
    EXPECT_LT(Font::Load(kFont, 24.0f)->Atlas()->Width(), Font::Load(kFont, 160.0f)->Atlas()->Width());
}

std::size_t InkedPixels(const Font& f) {
    std::size_t n = 0;
    const auto& px = f.Atlas()->Pixels();
    for (std::size_t i = 3; i < px.size(); i += 4)
        n += px[i] != 0 ? 1 : 0;
    return n;
}

// Glyphs reach the atlas when a layout first uses them, each in a place fixed at load, so the
// atlas ends the same whatever order text is drawn in.
TEST(Font, GlyphsAreRasterisedOnFirstUseIntoFixedPlaces) {
    auto a = Font::Load(kFont, 48.0f);
    EXPECT_EQ(InkedPixels(*a), 0u) << "nothing is rasterised at load";
    const auto version = a->Atlas()->Version();
    a->MeasureWidth("Quiet Fox", 48);
    EXPECT_EQ(a->Atlas()->Version(), version) << "measuring needs metrics only";
    const auto first = a->Layout("Fox", {0, 0}, 48);
    const std::size_t inkedFox = InkedPixels(*a);
    EXPECT_GT(inkedFox, 0u);
    EXPECT_GT(a->Atlas()->Version(), version) << "the GPU copy is refreshed";
    const auto versionFox = a->Atlas()->Version();
    EXPECT_EQ(a->Layout("Fox", {0, 0}, 48).size(), first.size());
    EXPECT_EQ(a->Atlas()->Version(), versionFox) << "drawn glyphs are not drawn again";
    a->Layout("Quiet", {0, 0}, 48);

    auto b = Font::Load(kFont, 48.0f);
    b->Layout("Quiet", {0, 0}, 48);
    b->Layout("Fox", {0, 0}, 48);
    EXPECT_EQ(a->Atlas()->Pixels(), b->Atlas()->Pixels());
    const auto q = b->Layout("Fox", {0, 0}, 48);
    ASSERT_EQ(q.size(), first.size());
    for (std::size_t i = 0; i < q.size(); ++i)
        EXPECT_EQ(q[i].uv, first[i].uv);
}

TEST(Font, LayoutAndMeasureScaleWithSize) {
    auto f = Font::Load(kFont, 48.0f);
    EXPECT_LT(f->MeasureWidth("ii", 48), f->MeasureWidth("WW", 48));
    EXPECT_NEAR(f->MeasureWidth("Quiet Fox", 96), 2.0f * f->MeasureWidth("Quiet Fox", 48), 1e-3f);
    EXPECT_EQ(f->Layout("A B", {0, 0}, 48).size(), 2u) << "a space has no quad";
    // Outside the atlas (the euro sign) and broken UTF-8 both draw as '?'.
    EXPECT_FLOAT_EQ(f->MeasureWidth("\xE2\x82\xAC", 48), f->MeasureWidth("?", 48));
    EXPECT_FLOAT_EQ(f->MeasureWidth("\xE2\x82", 48), f->MeasureWidth("?", 48));
    EXPECT_THROW(Font::Load("/nonexistent.ttf"), std::runtime_error);
    EXPECT_THROW(Font::Load(std::filesystem::path(QF_ASSETS_DIR) / "fonts/DejaVuSans-LICENSE.txt"),
                 std::runtime_error);
}

}  // namespace
