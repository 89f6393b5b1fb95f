/*
 * Draws UI canvases into a small offscreen window and checks single pixels of the result. Each
 * test opens the shared stage, builds a canvas under it, and then samples colours. Every sample
 * renders a new frame first, so changes made between two samples show up in the second. The
 * element count read from the render system therefore belongs to the frame of the latest sample.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "offscreen.h"

namespace {

using namespace Engine;

constexpr int kSize = 64;

// Members are destroyed in reverse order, so the scene goes before the loop it was attached to.
// Open must succeed before At is used, since it sets both the loop and the render system.
struct CanvasStage {
    std::unique_ptr<Platform::AppLoop> loop;
    Scene scene;
    Render::RenderSystem* rs = nullptr;
    bool Open() {
        std::string error;
        loop = QfTest::OpenOffscreen(kSize, kSize, error);
        if (!loop) {
            // A fatal assertion cannot be used in a function that returns bool, so the failure is
            // recorded here and the caller's ASSERT_TRUE ends the test.
            ADD_FAILURE() << "no offscreen OpenGL 3.3 context (SDL offscreen driver with EGL): " << error;
            return false;
        }
        // The render system is looked up on the scene only after the loop has been attached to it.
        loop->Attach(scene);
        rs = scene.GetSystem<Render::RenderSystem>();
        auto& cam = scene.CreateObject("Main");
        cam.SetTag("MainCamera");
        cam.AddComponent<Render::Camera>().backgroundColor = {0, 0, 0, 1};
        cam.transform().SetPosition({0, 0, -5});
        return true;
    }
    UI::Image& Panel(GameObject& canvas, glm::vec4 color) {
        auto& o = scene.CreateObject("Panel", &canvas.transform());
        o.AddComponent<UI::RectTransform>().StretchToParent();
        auto& image = o.AddComponent<UI::Image>();
        image.color = color;
        return image;
    }
    // The origin is the bottom-left corner, so (1, 62) is near the top left of the 64 pixel
    // picture.
    QfTest::Pixel At(int x, int y) {
        loop->RunFrame();
        return QfTest::PixelAt(rs->ReadScreenPixels(), kSize, x, y);
    }
};

// A raw image shows its texture stretched over its rectangle, tinted; it holds the texture
// weakly, so one its owner has released draws nothing.
TEST(CanvasPainter, RawImagesShowTheirTextureWhileItLives) {
    CanvasStage s;
    ASSERT_TRUE(s.Open());
    auto& canvas = s.scene.CreateObject("Canvas");
    canvas.AddComponent<UI::Canvas>();
    auto& o = s.scene.CreateObject("View", &canvas.transform());
    o.AddComponent<UI::RectTransform>().StretchToParent();
    auto& view = o.AddComponent<UI::RawImage>();
    EXPECT_EQ(s.At(32, 32).g, 0) << "no texture: nothing";
    auto texture = std::make_shared<Render::Texture2D>(2, 2, 0x00FF00FFu);
    view.texture = texture;
    EXPECT_EQ(s.At(32, 32).g, 255);
    EXPECT_EQ(s.At(1, 62).g, 255) << "stretched to the corners";
    // Half alpha over the black background gives 255 * 0.5 = 127.5, hence 128 with a tolerance for
    // rounding.
    view.color = {1, 1, 1, 0.5f};
    EXPECT_NEAR(s.At(32, 32).g, 128, 2);
    // This drops the last strong reference, as the view does not keep the texture alive.
    texture.reset();
    EXPECT_EQ(s.At(32, 32).g, 0);
    EXPECT_EQ(s.rs->LastCanvasElementCount(), 0);
}

TEST(CanvasPainter, ScreenCanvasWithGroupAlpha) {
    CanvasStage s;
    ASSERT_TRUE(s.Open());
    auto& canvas = s.scene.CreateObject("Canvas");
    canvas.AddComponent<UI::Canvas>();
    s.Panel(canvas, {1, 0, 0, 1});
    EXPECT_EQ(s.At(5, 5).r, 255);
    // The group sits on the canvas object, not on the panel, so the fade has to reach the child:
    // the panel's own alpha stays 1 and its red falls to about 128.
    canvas.AddComponent<UI::CanvasGroup>().alpha = 0.5f;
    EXPECT_NEAR(s.At(5, 5).r, 128, 2);
    EXPECT_EQ(s.rs->LastCanvasElementCount(), 1);
}

TEST(CanvasPainter, WorldCanvasIsProjectedAndSkippedBehindTheCamera) {
    CanvasStage s;
    ASSERT_TRUE(s.Open());
    auto& canvas = s.scene.CreateObject("Label");
    auto& c = canvas.AddComponent<UI::Canvas>();
    c.renderMode = UI::RenderMode::WorldSpace;
    c.worldSize = {1, 1};
    canvas.transform().SetPosition({1.0f, 0, 0});  // right of the view's centre
    s.Panel(canvas, {0, 1, 0, 1});
    // Column 42 must show the label while its mirror image, column 22, stays black; a canvas
    // stretched over the screen would colour both.
    auto right = s.At(kSize / 2 + 10, kSize / 2);
    EXPECT_EQ(right.g, 255);
    EXPECT_EQ(s.At(kSize / 2 - 10, kSize / 2).g, 0) << "the label is only where it is in the world";
    // The camera is at z = -5 looking towards +z, so this is five units behind it. With x and y at
    // zero, a projection that ignored the sign of the depth would still land on the centre pixel,
    // which is why that one is sampled.
    canvas.transform().SetPosition({0, 0, -10});  // behind the camera
    EXPECT_EQ(s.At(kSize / 2, kSize / 2).g, 0);
    EXPECT_EQ(s.rs->LastCanvasElementCount(), 0);
}

}  // namespace
