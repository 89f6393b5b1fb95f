// Generated surface textures: seamless, with the asked number of cells in the asked colours,
// and drawn repeated over world space with mipmaps.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/rotation.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/render/surface_textures.h"
#include "offscreen.h"

namespace {

using namespace Engine;
using namespace Engine::Render;

int Channel(const Texture2D& t, int x, int y, int c) {
    return t.Pixels()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(t.Width()) +
                       static_cast<std::size_t>(x)) *
                          4 +
                      static_cast<std::size_t>(c)];
}

// Summed difference of neighbouring pixels across the left/right (or bottom/top) seam, and the
// same for every pair of neighbouring columns (or rows) inside, sorted.
struct SeamStats {
    double seam = 0.0;
    std::vector<double> inside;
};
SeamStats Seams(const Texture2D& t, bool vertical) {
    const int n = t.Width();
    SeamStats s;
    auto pair = [&](int i, int j) {
        double sum = 0.0;
        for (int a = 0; a < n; ++a)
            for (int c = 0; c < 3; ++c)
                sum += vertical ? std::abs(Channel(t, a, i, c) - Channel(t, a, j, c))
                                : std::abs(Channel(t, i, a, c) - Channel(t, j, a, c));
        return sum;
    };
    s.seam = pair(n - 1, 0);
    for (int i = 0; i + 1 < n; ++i)
        s.inside.push_back(pair(i, i + 1));
    std::sort(s.inside.begin(), s.inside.end());
    return s;
}

const SurfacePattern kPatterns[] = {SurfacePattern::Tiles, SurfacePattern::Planks, SurfacePattern::Carpet,
                                    SurfacePattern::Brick, SurfacePattern::Stone};

TEST(SurfaceTextures, EveryPatternWrapsWithoutSeamAndRepeatsWithMipmaps) {
    for (SurfacePattern p : kPatterns) {
        SCOPED_TRACE(static_cast<int>(p));
        SurfaceTextureDef d;
        d.pattern = p;
        d.size = 128;
        d.cells = 4;
        d.seed = 7;
        const auto t = SurfaceTextures::Generate(d);
        ASSERT_EQ(t->Width(), 128);
        EXPECT_EQ(t->Wrap(), TextureWrap::Repeat);
        EXPECT_TRUE(t->Mipmaps());
        for (bool vertical : {false, true}) {
            const SeamStats s = Seams(*t, vertical);
            // The seam is a pair of neighbours like any other: no larger than the largest inside.
            EXPECT_LE(s.seam, 1.05 * s.inside.back() + 128) << (vertical ? "bottom/top" : "left/right");
        }
    }
}

// Crossing a texture along a line through the middle of a row of cells meets one joint per
// cell, counted around the wrap, in the joint colour between cells of the base colour.
TEST(SurfaceTextures, JointsCountTheCellsInTheirColours) {
    struct Case {
        SurfacePattern pattern;
        int cells;
        bool alongX;  // cross along x at `at` (else along y)
        int at;       // pixel row (or column) of the line, away from the joints it runs along
        int joints;
    };
    const Case cases[] = {
        {SurfacePattern::Tiles, 4, true, 35, 4},   {SurfacePattern::Tiles, 8, false, 19, 8},
        {SurfacePattern::Brick, 4, true, 19, 4},   {SurfacePattern::Brick, 3, false, 21, 6},
        {SurfacePattern::Planks, 8, false, 50, 8}, {SurfacePattern::Planks, 4, true, 35, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.pattern) << " cells " << c.cells);
        SurfaceTextureDef d;
        d.pattern = c.pattern;
        d.cells = c.cells;
        d.size = 256;
        d.variation = 0.0f;
        d.baseColor = {0.9f, 0.6f, 0.3f, 1};
        d.jointColor = {0.0f, 0.0f, 0.2f, 1};
        const auto t = SurfaceTextures::Generate(d);
        auto joint = [&](int i) {
            i = (i + 256) % 256;
            const int x = c.alongX ? i : c.at, y = c.alongX ? c.at : i;
            return Channel(*t, x, y, 2) > Channel(*t, x, y, 0);  // bluer than red
        };
        int joints = 0, bases = 0;
        double baseRed = 0.0;
        for (int i = 0; i < 256; ++i) {
            joints += joint(i) && !joint(i - 1);
            if (!joint(i) && !joint(i - 1) && !joint(i + 1)) {
                ++bases;
                baseRed += Channel(*t, c.alongX ? i : c.at, c.alongX ? c.at : i, 0);
            }
        }
        EXPECT_EQ(joints, c.joints);
        EXPECT_GT(bases, 256 * 3 / 4) << "joints are thin";
        EXPECT_NEAR(baseRed / bases, 0.9 * 255, 20.0) << "cells in the base colour";
    }
}

TEST(SurfaceTextures, SeedsVaryTheLookAndRepeatIt) {
    SurfaceTextureDef d;
    d.pattern = SurfacePattern::Stone;
    d.size = 64;
    const auto a = SurfaceTextures::Generate(d);
    const auto b = SurfaceTextures::Generate(d);
    d.seed = 2;
    const auto c = SurfaceTextures::Generate(d);
    EXPECT_EQ(a->Pixels(), b->Pixels());
    EXPECT_NE(a->Pixels(), c->Pixels());
}

TEST(SurfaceTextures, RefusesSizesAndCellCountsItCannotDraw) {
    struct Case {
        int size, cells;
    };
    for (const Case& c : {Case{100, 4}, Case{4, 1}, Case{2048, 4}, Case{64, 0}, Case{64, 17}}) {
        SurfaceTextureDef d;
        d.size = c.size;
        d.cells = c.cells;
        EXPECT_THROW(SurfaceTextures::Generate(d), std::invalid_argument) << c.size << " / " << c.cells;
    }
    SurfaceTextureDef fits;
    fits.size = 64;
    fits.cells = 16;
    EXPECT_NO_THROW(SurfaceTextures::Generate(fits));
}

// A floor seen from straight above through an orthographic camera, 8 m across 64 pixels.
struct TopDown {
    std::unique_ptr<Platform::AppLoop> loop;
    Scene scene;
    Camera* camera = nullptr;
    static constexpr int kSize = 64;
    bool Open() {
        std::string error;
        loop = QfTest::OpenOffscreen(kSize, kSize, error);
        if (!loop) {
            ADD_FAILURE() << "no offscreen context: " << error;
            return false;
        }
        loop->Attach(scene);
        auto& cam = scene.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 4.0f;
        cam.transform().SetPosition({0, 10, 0});
        cam.transform().SetRotation(Euler({90, 0, 0}));
        return true;
    }
    MeshRenderer& Floor(std::shared_ptr<Material> material, glm::vec3 position = {0, -0.1f, 0}) {
        auto& f = scene.CreateObject("Floor");
        f.transform().SetPosition(position);
        return f.AddComponent<MeshRenderer>(Primitives::Box({40, 0.2f, 40}), std::move(material));
    }
    std::vector<std::uint8_t> Draw() {
        loop->RunFrame();
        return scene.GetSystem<RenderSystem>()->ReadScreenPixels();
    }
    QfTest::Pixel At(const std::vector<std::uint8_t>& px, glm::vec3 world) const {
        const glm::vec3 s = camera->WorldToScreenPoint(world, kSize, kSize);
        return QfTest::PixelAt(px, kSize, static_cast<int>(s.x), static_cast<int>(s.y));
    }
};

// Tiles one metre wide mapped by world position: every tile centre shows the tile, every
// metre line the grout, wherever the floor's own UVs are and wherever its object is.
TEST(SurfaceTextures, WorldScaleRepeatsThePatternByWorldPosition) {
    TopDown t;
    ASSERT_TRUE(t.Open());
    t.camera->orthographicSize = 2.0f;  // 16 pixels a metre, as many as the texture's texels
    SurfaceTextureDef d;
    d.cells = 1;
    d.size = 16;
    d.variation = 0.0f;
    d.baseColor = {1, 1, 1, 1};
    d.jointColor = {0, 0, 0, 1};
    auto material = Material::Create("Engine/Unlit");
    material->SetMainTexture(SurfaceTextures::Generate(d));
    material->SetMainTextureScale({1, 1}, true);
    t.Floor(material, {0.37f, -0.1f, 0.21f});  // off the grid: object-space UVs would not line up
    const auto px = t.Draw();
    for (float x : {-2.0f, -1.0f, 0.0f, 1.0f}) {
        SCOPED_TRACE(x);
        EXPECT_GT(t.At(px, {x + 0.5f, 0, 0.5f}).r, 200) << "a tile's middle";
        EXPECT_LT(t.At(px, {x + 0.01f, 0, 0.5f}).r, 80) << "grout on the metre line";
        EXPECT_LT(t.At(px, {x + 0.5f, 0, 0.01f}).r, 80) << "grout on the metre line across";
    }
}

// A one-pixel checker shrunk fourfold: with mipmaps an even grey, without them it aliases.
TEST(SurfaceTextures, MipmapsAverageAShrunkTexture) {
    TopDown t;
    ASSERT_TRUE(t.Open());
    auto checker = std::make_shared<Texture2D>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const std::uint8_t v = (x + y) % 2 ? 255 : 0;
            checker->SetPixel(x, y, v, v, v, 255);
        }
    checker->SetWrap(TextureWrap::Repeat);
    auto material = Material::Create("Engine/Unlit");
    material->SetMainTexture(checker);
    // About four texels a pixel, not a whole number of them, so samples fall all over the checker.
    material->SetMainTextureScale({0.48f, 0.48f}, true);  // 64 texels in 2.08 m, 8 pixels a metre
    t.Floor(material);
    for (bool mipmaps : {true, false}) {
        SCOPED_TRACE(mipmaps);
        checker->SetMipmaps(mipmaps);
        const auto px = t.Draw();
        int far = 0;
        for (int i = 0; i < 64 * 64; ++i)
            far += std::abs(px[static_cast<std::size_t>(i) * 4] - 128) > 40;
        if (mipmaps)
            EXPECT_LT(far, 64 * 64 / 50) << "pixels far from grey";
        else
            EXPECT_GT(far, 64 * 64 / 4) << "without mipmaps the checker shows through in bands";
    }
}

}  // namespace
