/*
 * Draws the fixture scene offscreen, once with desktop OpenGL and once with OpenGL ES, and checks
 * the pixels. A single test does the whole run: it opens a context, plays 30 frames, reads the
 * picture back and looks for the outline, the title and the blended fan. Further frames with
 * something switched off give the values to compare with, so the order of frames and read-backs
 * matters.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/render/font.h"
#include "engine/render/offscreen.h"
#include "engine/render/render_system.h"
#include "fixture_scene.h"

namespace {

using namespace Engine;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Red, green and blue must each lie within the tolerance: {255, 51, 0} with 30 takes red from 225,
// green from 21 to 81 and blue up to 30. A null rectangle means the whole frame, and otherwise it
// has to use the pixel coordinates of px, which must hold a kWidth by kHeight image.
int CountNear(const std::vector<std::uint8_t>& px, const UI::Rect* within, glm::vec3 rgb, int tolerance) {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (within && !within->Contains({static_cast<float>(x), static_cast<float>(y)}))
                continue;
            auto p = QfTest::PixelAt(px, kWidth, x, y);
            if (std::abs(p.r - rgb.r) <= tolerance && std::abs(p.g - rgb.g) <= tolerance &&
                std::abs(p.b - rgb.b) <= tolerance)
                ++n;
        }
    return n;
}

// The same scene on desktop GL 3.3 and on GLES 3.0 (what phones and WebGL2 give): the shaders
// differ only in their version line.
class FixtureScene : public ::testing::TestWithParam<bool> {};

TEST_P(FixtureScene, DrawsTheLevelCharactersFanOutlineAndCanvas) {
    const bool gles = GetParam();
    std::string error;
    // Declared before scene, so the scene is destroyed first, while the loop still exists.
    auto loop = QfTest::OpenOffscreen(kWidth, kHeight, error, gles);
    ASSERT_TRUE(loop) << "no offscreen " << (gles ? "OpenGL ES 3.0" : "OpenGL 3.3")
                      << " context (SDL offscreen driver with EGL): " << error;
    EXPECT_EQ(loop->Device()->IsGles(), gles);
    Scene scene;
    loop->Attach(scene);
    // Also ensures that the RenderSystem exists, which the unchecked GetSystem further down
    // depends on.
    scene.GetOrAddSystem<Render::RenderSystem>().SetCanvasFont(
        Render::Font::Load(std::filesystem::path(QF_ASSETS_DIR) / "fonts/DejaVuSans.ttf"));
    QfTest::FixtureScene f(scene);
    for (int i = 0; i < 30; ++i)
        loop->RunFrame();  // let the poses settle
    auto& rs = *scene.GetSystem<Render::RenderSystem>();

    EXPECT_EQ(f.characters[0]->CurrentStateName(), "walking");
    EXPECT_EQ(f.characters[1]->CurrentStateName(), "handsUp");
    EXPECT_EQ(f.characters[2]->CurrentStateName(), "terrified");

    // A name for each context keeps the second run from overwriting the first picture.
    const std::filesystem::path shot =
        std::filesystem::path(QF_TEST_BINARY_DIR) / (gles ? "render_fixture_gles.png" : "render_fixture.png");
    rs.SaveScreenshot(shot);
    ASSERT_GT(std::filesystem::file_size(shot), 1000u) << "the PNG is kept as " << shot;
    // Read before any setting changes: the outline, title and fan checks look at this frame and
    // not at later ones.
    const auto px = rs.ReadScreenPixels();
    // Grouped draws: fewer calls than one per renderer, for the same triangles.
    const Render::FrameStats grouped = rs.LastFrameStats();
    // Draws an ungrouped frame to compare with. The grouped figures are a copy and survive it.
    rs.settings.instancing = false;
    loop->RunFrame();
    EXPECT_GT(rs.LastFrameStats().drawCalls, 100);
    EXPECT_LT(grouped.drawCalls, rs.LastFrameStats().drawCalls);
    EXPECT_EQ(grouped.triangles, rs.LastFrameStats().triangles);
    // Switched back, so the later frame without fan and title is drawn the same way as px.
    rs.settings.instancing = true;
    EXPECT_EQ(loop->Device()->FailedPrograms(), 0) << "every shader builds";
    EXPECT_EQ(rs.LastCanvasElementCount(), 5) << "joystick, knob, button, its label, title";

    // The outline: orange rim pixels near the outlined prop.
    EXPECT_GT(CountNear(px, nullptr, {255, 51, 0}, 30), 40);

    // The title: its magenta glyphs inside its rectangle, and only there.
    const UI::Rect titleRect = f.title->GetComponent<UI::RectTransform>()->ScreenRect();
    const int glyphPixels = CountNear(px, &titleRect, {255, 0, 255}, 40);
    const float area = titleRect.Size().x * titleRect.Size().y;
    EXPECT_GT(glyphPixels, 300);
    EXPECT_LT(static_cast<float>(glyphPixels), area * 0.6f) << "letters, not a filled box";

    // The fan: a floor point inside it is the floor colour blended towards the fan colour.
    const glm::vec3 inFan = f.fan->transform().Position() + glm::vec3(0, 0, -1.8f);
    // Gives a pixel position for the frame size passed in. The same spot is read again once the
    // fan is hidden, which yields the bare floor colour.
    const glm::vec3 sp = f.camera->WorldToScreenPoint(inFan, kWidth, kHeight);
    const auto blended = QfTest::PixelAt(px, kWidth, static_cast<int>(sp.x), static_cast<int>(sp.y));
    // Fan and title go together, so one extra frame serves both the floor colour and the last
    // check.
    f.fan->SetActive(false);
    f.title->text.clear();
    loop->RunFrame();
    const auto px2 = rs.ReadScreenPixels();
    const auto floor = QfTest::PixelAt(px2, kWidth, static_cast<int>(sp.x), static_cast<int>(sp.y));
    const glm::vec4 fan = QfTest::FixtureScene::kFanColor * 255.0f;
    // Takes the two ends in either order and allows 3 on both sides: a floor value of 140 and a
    // fan value of 216.75 would accept 137 to 219.
    auto between = [](int v, int a, float b) {
        return v >= std::min<float>(a, b) - 3 && v <= std::max<float>(a, b) + 3;
    };
    // Needed because the range check below would also accept the bare floor colour, as if no fan
    // had been drawn.
    EXPECT_NE(blended.r + blended.g + blended.b, floor.r + floor.g + floor.b);
    EXPECT_TRUE(between(blended.r, floor.r, fan.r) && between(blended.g, floor.g, fan.g) &&
                between(blended.b, floor.b, fan.b))
        << "fan pixel " << blended.r << "," << blended.g << "," << blended.b << " floor " << floor.r << ","
        << floor.g << "," << floor.b;
    EXPECT_EQ(CountNear(px2, &titleRect, {255, 0, 255}, 40), 0) << "no title, no magenta";
}

// The suffix of the test name tells which context failed: false gives Gl33, true gives Gles3.
INSTANTIATE_TEST_SUITE_P(Contexts, FixtureScene, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles3" : "Gl33"; });

}  // namespace
