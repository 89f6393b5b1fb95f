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
