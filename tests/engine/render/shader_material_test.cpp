/*
 * Covers the parts of rendering that need no GL context: finding shaders and their tagged
 * variants, material defaults, texture checks and PNG files. Shaders registered here stay in the
 * library shared by the process, so the test names its own with a prefix that the built-in ones do
 * not use.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/render/material.h"
#include "engine/render/png_writer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace {

using namespace Engine::Render;

TEST(ShaderLibrary, BuiltinsFoundAndUnknownNamesGiveMaterialsWithoutShader) {
    for (const char* name : {"Engine/Lit", "Engine/Unlit", "Engine/Blit", "Engine/UI", "Engine/Particle"})
        EXPECT_NE(ShaderLibrary::Find(name), nullptr) << name;
    // An unknown shader is no exception: the material exists, and the null shader is the only sign
    // of the mistake.
    auto m = Material::Create("No/Such/Shader");
    EXPECT_EQ(m->GetShader(), nullptr);
    EXPECT_EQ(m->Color(), glm::vec4(1.0f)) << "unset colours read white";
}

TEST(ShaderLibrary, SubShadersAreChosenByTag) {
    const Shader& s =
        ShaderLibrary::Register(Shader("Test/Tagged", {{{{"RenderType", "Opaque"}}, {ShaderPass{}}},
                                                       {{{"RenderType", "Transparent"}}, {ShaderPass{}}}}));
    EXPECT_EQ(ShaderLibrary::Find("Test/Tagged"), &s);
    // A shader's own tag is read from its first subshader, so the order of registration decides
    // it.
    EXPECT_EQ(s.Tag("RenderType"), "Opaque");
    EXPECT_EQ(s.FindSubShader("RenderType", "Transparent"), &s.SubShaders()[1]);
    // A value that no subshader carries gives null and does not fall back to the first one.
    EXPECT_EQ(s.FindSubShader("RenderType", "Cutout"), nullptr);
    EXPECT_EQ(s.FindSubShader("", "anything"), &s.SubShaders()[0]);
}

TEST(Textures, SizesFormatsAndErrorsNameTheProblem) {
    EXPECT_THROW(Texture2D(0, 4), std::invalid_argument);
    EXPECT_THROW(RenderTexture(4, 4, 8), std::invalid_argument);
    // Red is the highest byte of the packed colour and comes first in memory, so 0x11 lands in
    // byte 0 and alpha 0x44 in byte 3.
    Texture2D t(2, 2, 0x11223344u);
    EXPECT_EQ(t.Pixels()[0], 0x11);
    EXPECT_EQ(t.Pixels()[3], 0x44);
    EXPECT_THROW(t.SetPixel(2, 0, 0, 0, 0, 0), std::out_of_range);
    try {
        Texture2D::Load("/nonexistent/picture.png");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/picture.png"), std::string::npos);
    }
}

TEST(PngWriter, RoundTripsRowsTopFirstAndRejectsWrongSizes) {
    // Per process: the GL and GLES runs of this test, and other checkouts, run at the same time.
    const auto dir =
        std::filesystem::temp_directory_path() / ("qf_png_writer_test_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    // Bottom row red, top row blue (rows bottom-up, as read from GL).
    std::vector<std::uint8_t> px = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    // The folder sub does not exist yet, so writing has to create it.
    PngWriter::Write(dir / "sub/two.png", 2, 2, px);
    auto back = Texture2D::Load(dir / "sub/two.png");  // loads bottom-up too
    EXPECT_EQ(back->Pixels(), px);
    // Three by two pixels of four bytes need 24 bytes, but the buffer holds 16.
    EXPECT_THROW(PngWriter::Write(dir / "bad.png", 3, 2, px), std::runtime_error);
    EXPECT_THROW(PngWriter::Write(dir / "sub", 2, 2, px), std::runtime_error) << "a folder is in the way";
    std::filesystem::remove_all(dir);
}

}  // namespace
