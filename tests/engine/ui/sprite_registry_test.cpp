/*
 * Checks loading a folder of PNG files into named sprites, and the errors for bad names, files and
 * folders. Each test gets its own empty folder, fills it with small images made by the stb writer,
 * and loads it into a fresh registry. The writer is compiled into this translation unit with
 * internal linkage, so it cannot clash with another copy at link time.
 */
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/sprite_registry.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wpedantic"
#endif
#include <stb/stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace {

using Engine::UI::SpriteRegistry;
namespace fs = std::filesystem;

class SpriteFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture running in parallel
        // processes don't delete each other's files.
        dir = fs::path(QF_TEST_BINARY_DIR) /
              ("sprites_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an interrupted earlier run may have left.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    void WritePng(const std::string& name, int w, int h) {
        std::vector<unsigned char> px(static_cast<std::size_t>(w * h * 4), 0);
        px[0] = 255;  // first pixel of the top row red
        px[3] = 255;
        // A failed assertion returns from this helper only; the calling test carries on.
        ASSERT_TRUE(stbi_write_png((dir / name).string().c_str(), w, h, 4, px.data(), w * 4));
    }
    fs::path dir;
};

TEST_F(SpriteFolder, SpritesAreNamedAfterTheirFiles) {
    WritePng("knob.png", 4, 2);
    // The upper-case extension has to be accepted and dropped from the name.
    WritePng("arrow.PNG", 1, 1);
    std::ofstream(dir / "notes.txt") << "not a sprite";
    SpriteRegistry r;
    r.LoadFolder(dir);
    EXPECT_EQ(r.Names(), (std::vector<std::string>{"arrow", "knob"}));
    const auto& knob = r.Get("knob");
    EXPECT_EQ(knob.Width(), 4);
    EXPECT_EQ(knob.Height(), 2);
    const auto& px = knob.Pixels();
    ASSERT_EQ(px.size(), 4u * 2u * 4u);
    // Rows are stored bottom-up: the file's top-left pixel is the first of the last row.
    EXPECT_EQ(px[4 * 4 + 0], 255);
}

TEST_F(SpriteFolder, MissingNameIsAClearError) {
    WritePng("knob.png", 1, 1);
    SpriteRegistry r;
    r.LoadFolder(dir);
    // Lookup is case-sensitive, and Find reports a miss as null where Get throws.
    EXPECT_EQ(r.Find("Knob"), nullptr);
    try {
        r.Get("joystick_base");
        FAIL() << "expected an error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("\"joystick_base\""), std::string::npos) << e.what();
    }
}

TEST_F(SpriteFolder, BrokenFilesAndMissingFoldersAreReported) {
    // The temporary stream closes at the end of the statement, so the file is complete before
    // loading.
    std::ofstream(dir / "broken.png") << "garbage";
    SpriteRegistry r;
    EXPECT_THROW(r.LoadFolder(dir), std::runtime_error);
    EXPECT_THROW(r.LoadFolder(dir / "absent"), std::runtime_error);
}

}  // namespace
