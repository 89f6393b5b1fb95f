/*
 * Tests the outline effect in two ways. The first group needs no graphics context: it steps a bare
 * Scene and inspects the mask camera, images and materials the effect makes, and the rule of one
 * instance per scene. The second group opens a small offscreen context through the OutlineDrawing
 * fixture, draws frames and counts pixels in the outline colour. An added effect is set up on the
 * first frame, so fields that the set-up reads are assigned between AddComponent and that frame.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/offscreen.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "rendering/outline_post_process.h"

namespace {

using namespace Engine;
using namespace Engine::Render;
using Rendering::OutlinePostProcess;

// Step length for the tests that call Scene::Frame themselves. The drawing tests step through the
// loop instead.
constexpr float kDt = 1.0f / 60.0f;

// Makes the camera on which Instance puts the effect when a scene has none. From z = -6 it faces
// the origin, so a box there is in the middle of the picture. The field of view of 50 is later
// looked for on the mask camera.
Camera& MainCamera(Scene& scene) {
    auto& o = scene.CreateObject("Main Camera");
    o.SetTag("MainCamera");
    auto& cam = o.AddComponent<Camera>();
    cam.fieldOfView = 50.0f;
    cam.nearClipPlane = 0.5f;
    cam.farClipPlane = 80.0f;
    cam.backgroundColor = {0.1f, 0.1f, 0.1f, 1.0f};
    o.transform().SetPosition({0, 0, -6});
    return cam;
}

// The layer decides the role: on Layers::Outline a box gets a rim, on Layers::Default it can
// merely cover one.
GameObject& Box(Scene& scene, const char* name, glm::vec3 at, glm::vec3 size, glm::vec4 color, int layer) {
    auto& o = scene.CreateObject(name);
    o.SetLayer(layer);
    o.transform().SetPosition(at);
    o.AddComponent<MeshRenderer>(Primitives::Box(size), Material::Lit(color));
    return o;
}

// Headless: the set-up of the effect needs no GL.
TEST(OutlinePostProcessInit, SetsUpMaskCameraImagesAndMaterials) {
    Scene scene;
    // Set before the first frame, because the images take their size from it then: 1080 / 2 = 540
    // and 1920 / 2 = 960.
    scene.screen() = {1080, 1920};
    Camera& main = MainCamera(scene);
    auto& effect = main.gameObject().AddComponent<OutlinePostProcess>();
    effect.resolutionReduce = 2;
    scene.Frame(kDt);
    ASSERT_TRUE(effect.IsRuntime());
    EXPECT_EQ(OutlinePostProcess::Instance(scene), &effect);
    EXPECT_EQ(effect.PostProcessCam(), &main);
    Camera* mask = effect.MaskCam();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->gameObject().Name(), "OutlineRenderCamera");
    // As a child of the main camera, the mask camera follows its moves.
    EXPECT_EQ(mask->transform().Parent(), &main.transform());
    EXPECT_FALSE(mask->Enabled());
    EXPECT_EQ(mask->clearFlags, CameraClearFlags::Nothing);
    EXPECT_EQ(mask->cullingMask, Layers::Mask(Layers::Outline));
    // Same as on the main camera, unlike the background, which is black here and dark grey there.
    EXPECT_EQ(mask->fieldOfView, 50.0f);
    EXPECT_EQ(mask->backgroundColor, glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(mask->targetTexture, effect.MaskTexture());
    // The three images share the reduced size. Of these, the mask is the camera's target and has
    // depth bits, while the first temporary image has one channel and no depth.
    for (const auto& rt : {effect.MaskTexture(), effect.TempRT1(), effect.TempRT2()}) {
        EXPECT_EQ(rt->Width(), 540);
        EXPECT_EQ(rt->Height(), 960);
    }
    EXPECT_EQ(effect.MaskTexture()->DepthBits(), 16);
    EXPECT_EQ(effect.MaskTexture()->Format(), TextureFormat::RGB565);
    EXPECT_EQ(effect.TempRT1()->DepthBits(), 0);
    EXPECT_EQ(effect.TempRT1()->Format(), TextureFormat::R8);
    ASSERT_NE(effect.PostMat()->GetShader(), nullptr);
    EXPECT_EQ(effect.PostMat()->GetShader()->Name(), "Vesper/OutlinePostprocess");
    EXPECT_EQ(effect.FlatColor()->GetShader()->Name(), "Vesper/FlatColor");
    EXPECT_EQ(effect.GrabDepth()->GetShader()->Name(), "Vesper/GrabDepth");
    // In bytes this is (255, 51, 0), the orange that the drawing tests count.
    EXPECT_EQ(effect.PostMat()->GetColor("_OutlineColor"), glm::vec4(1, 0.2f, 0, 1));
}

TEST(OutlinePostProcessInit, IgnoreLayerBitsIncludingAnUnknownName) {
    Scene scene;
    auto& effect = MainCamera(scene).gameObject().AddComponent<OutlinePostProcess>();
    effect.ignoreLayerName = {"Outline", "Water", "TransparentFX", "UI", "NoSuchLayer"};
    scene.Frame(kDt);
    // Follows the order of the names. Outline is layer 11, Water 4, TransparentFX 1 and UI 5, and
    // the unknown name yields bit 31. That is the sign bit of a 32-bit integer, so the shift is
    // done unsigned and then cast.
    const std::vector<std::int32_t> expected = {1 << 11, 1 << 4, 1 << 1, 1 << 5,
                                                static_cast<std::int32_t>(1u << 31)};
    EXPECT_EQ(effect.IgnoreLayerIndex(), expected);
}

TEST(OutlinePostProcessInit, ReductionBelowOneIsReadAsOne) {
    Scene scene;
    scene.screen() = {300, 200};
    auto& effect = MainCamera(scene).gameObject().AddComponent<OutlinePostProcess>();
    // Zero can't serve as a divisor. Read as one, it leaves the width at 300 / 1 = 300.
    effect.resolutionReduce = 0;
    // Has to exist before the frame, since the warning is logged while that runs.
    LogCapture log;
    scene.Frame(kDt);
    EXPECT_EQ(effect.MaskTexture()->Width(), 300);
    EXPECT_TRUE(log.ContainsFragment(LogLevel::Warning, "resolutionReduce 0"));
}

TEST(OutlinePostProcessInit, ImagesKeepTheirSizeWhenTheScreenChanges) {
    Scene scene;
    scene.screen() = {400, 800};
    auto& effect = MainCamera(scene).gameObject().AddComponent<OutlinePostProcess>();
    scene.Frame(kDt);
    // Images made anew after these two changes would be 800 / 4 = 200 by 400 / 4 = 100. They stay
    // at 400 by 800, so changes after the set-up don't reach them.
    scene.screen() = {800, 400};
    effect.resolutionReduce = 4;
    scene.Frame(kDt);
    EXPECT_EQ(effect.MaskTexture()->Width(), 400);
    EXPECT_EQ(effect.MaskTexture()->Height(), 800);
}

TEST(OutlinePostProcessInstance, SecondInstanceDestroysItselfAndMakesNothing) {
    Scene scene;
    Camera& main = MainCamera(scene);
    auto& first = main.gameObject().AddComponent<OutlinePostProcess>();
    auto& other = scene.CreateObject("Other");
    // A Ref turns false once its object is destroyed, so it can still be asked after the frame,
    // when a plain pointer might dangle.
    Ref<OutlinePostProcess> secondRef(other.AddComponent<OutlinePostProcess>());
    scene.Frame(kDt);
    EXPECT_TRUE(first.IsRuntime());
    EXPECT_FALSE(secondRef) << "the second instance is destroyed";
    EXPECT_EQ(OutlinePostProcess::Instance(scene), &first);
    int maskCameras = 0;
    for (auto* c : main.gameObject().GetComponentsInChildren<Camera>())
        if (c->gameObject().Name() == "OutlineRenderCamera")
            ++maskCameras;
    EXPECT_EQ(maskCameras, 1);
}

TEST(OutlinePostProcessInstance, IsAddedToTheMainCameraWhenMissingAndDestroyedByWritingNone) {
    Scene scene;
    Camera& main = MainCamera(scene);
    // Instance adds the effect and sets it up at once, with no frame in between, as the checks
    // below show.
    OutlinePostProcess* p = OutlinePostProcess::Instance(scene);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(&p->gameObject(), &main.gameObject());
    EXPECT_TRUE(p->IsRuntime());
    // Marks the effect as destroyed straight away, while it can still be asked. The next frame
    // takes it off the object, so from then on the test asks the game object and leaves p alone.
    OutlinePostProcess::SetInstance(nullptr);
    EXPECT_TRUE(p->IsDestroyed());
    scene.Frame(kDt);
    EXPECT_EQ(main.gameObject().GetComponent<OutlinePostProcess>(), nullptr);
}

TEST(OutlinePostProcessInstance, EachSceneFindsItsOwn) {
    Scene a, b;
    MainCamera(a);
    MainCamera(b);
    OutlinePostProcess* first = OutlinePostProcess::Instance(a);
    // Making this one must not destroy the first: the rule of one instance holds within a scene,
    // not across the program.
    OutlinePostProcess* second = OutlinePostProcess::Instance(b);
    EXPECT_NE(first, second);
    EXPECT_EQ(&second->scene(), &b);
    EXPECT_FALSE(first->IsDestroyed());
}

TEST(OutlinePostProcessInstance, WithoutAMainCameraFailsLoudly) {
    Scene scene;
    // With no camera to put the effect on, the call throws instead of returning null.
    EXPECT_THROW(OutlinePostProcess::Instance(scene), std::logic_error);
}

// Offscreen: what the effect draws.
struct Drawn {
    // Declared before scene, so it is destroyed after it and is still there while the scene is
    // torn down.
    std::unique_ptr<Platform::AppLoop> loop;
    Scene scene;
    Camera* main = nullptr;
    OutlinePostProcess* effect = nullptr;
    GameObject* target = nullptr;

    // The loop has to be open and attached to the scene first, as neither it nor the RenderSystem
    // is checked. Pixels are read after the frame, so a field changed before the call can show in
    // the result.
    std::vector<std::uint8_t> Frame() {
        loop->RunFrame();
        return scene.GetSystem<RenderSystem>()->ReadScreenPixels();
    }
    // Pixels of the outline colour (within a tolerance) in the whole frame.
    static int CountColor(const std::vector<std::uint8_t>& px, glm::vec3 rgb, int tolerance = 30) {
        int n = 0;
        // Steps four bytes a pixel and leaves the fourth out of the comparison. The i + 3 bound
        // keeps the reads inside the buffer.
        for (std::size_t i = 0; i + 3 < px.size(); i += 4)
            if (std::abs(px[i] - rgb.r) <= tolerance && std::abs(px[i + 1] - rgb.g) <= tolerance &&
                std::abs(px[i + 2] - rgb.b) <= tolerance)
                ++n;
        return n;
    }
};

class OutlineDrawing : public ::testing::Test {
  protected:
    // A failed ASSERT here keeps the test body from running, so the tests use d.loop unchecked. No
    // frame is run, which leaves a test free to set the effect's fields before the set-up reads
    // them.
    void SetUp() override {
        std::string error;
        d.loop = QfTest::OpenOffscreen(160, 120, error);
        ASSERT_TRUE(d.loop) << "no offscreen OpenGL 3.3 context (SDL offscreen driver with EGL): " << error;
        d.loop->Attach(d.scene);
        d.main = &MainCamera(d.scene);
        d.target = &Box(d.scene, "Outlined", {0, 0, 0}, {1, 1, 1}, {0.2f, 0.3f, 0.9f, 1}, Layers::Outline);
        d.effect = &d.main->gameObject().AddComponent<OutlinePostProcess>();
    }
    Drawn d;
    const glm::vec3 orange{255, 51, 0};
};

TEST_F(OutlineDrawing, OutlinesObjectsOnTheOutlineLayer) {
    const auto px = d.Frame();
    const int outline = Drawn::CountColor(px, orange);
    EXPECT_GT(outline, 40) << "an orange rim around the box";
    // The rim is outside the shape: the box's centre keeps its own colour.
    auto c = QfTest::PixelAt(px, 160, 80, 60);
    // The box is mostly blue and the rim has no blue, so comparing two channels tells them apart
    // without knowing how bright the box is lit.
    EXPECT_GT(c.b, c.r);
}

TEST_F(OutlineDrawing, DisabledPassesTheFrameThroughUnchanged) {
    // There are two ways to switch off: this one keeps the component in the camera's path and has
    // it pass the picture on, while SetEnabled(false) takes it out of the path. The comparison
    // covers whole frames, byte for byte.
    d.effect->enable = false;
    const auto withEffect = d.Frame();
    d.effect->SetEnabled(false);  // the camera now draws straight to the screen
    const auto without = d.Frame();
    EXPECT_EQ(withEffect, without);
    EXPECT_EQ(Drawn::CountColor(withEffect, orange), 0);
}

TEST_F(OutlineDrawing, ColourChangeShowsInTheNextFrame) {
    // Runs the set-up with the default orange first, so the next frame shows that a later change
    // reaches an effect already in use.
    d.Frame();
    d.effect->SetOutlineColor({0, 1, 0, 1});
    const auto px = d.Frame();
    EXPECT_EQ(Drawn::CountColor(px, orange), 0);
    EXPECT_GT(Drawn::CountColor(px, {0, 255, 0}), 40);
}

TEST_F(OutlineDrawing, OccluderHidesOutlinesBehindGeometry) {
    // Stands between the camera at z = -6 and the box at 0, and is large enough to cover the box
    // and its rim.
    Box(d.scene, "Wall", {0, 0, -2}, {4, 4, 0.2f}, {0.8f, 0.8f, 0.8f, 1}, Layers::Default);
    d.effect->occluder = false;
    EXPECT_GT(Drawn::CountColor(d.Frame(), orange), 40)
        << "without the occluder pass the outline shows through";
    // Nothing else differs from the frame before, so the change in the count comes from this flag.
    d.effect->occluder = true;
    EXPECT_EQ(Drawn::CountColor(d.Frame(), orange), 0);
}

// The debug views show the three images only when all three views are set.
TEST_F(OutlineDrawing, DebugViewsShowTheMaskAndThePixelModeImages) {
    auto& canvas = d.scene.CreateObject("Debug canvas");
    canvas.AddComponent<UI::Canvas>();
    // Anchors set apart with a sizeDelta of 0 make the rectangle fill the space between them. On
    // the 160 by 120 frame a view is 40 by 30 pixels, so left values of 0, 0.375 and 0.75 put the
    // centres at x = 20, 80 and 140, with y = 15.
    auto view = [&](const char* name, float left) -> UI::RawImage& {
        auto& o = d.scene.CreateObject(name, &canvas.transform());
        auto& rect = o.AddComponent<UI::RectTransform>();
        rect.anchorMin = {left, 0.0f};
        rect.anchorMax = {left + 0.25f, 0.25f};
        rect.sizeDelta = {0, 0};
        return o.AddComponent<UI::RawImage>();
    };
    UI::RawImage& mask = view("Mask view", 0.0f);
    UI::RawImage& temp1 = view("Temp 1 view", 0.375f);
    UI::RawImage& temp2 = view("Temp 2 view", 0.75f);
    d.effect->mask = &mask;
    d.effect->temp1 = &temp1;
    d.effect->temp2 = &temp2;
    d.effect->pixelBase = true;
    // Hands the images to the views. The pixels are judged on the next frame, which starts with
    // the views already filled.
    d.Frame();
    // The view holds a weak pointer, so it has to be locked for the comparison and doesn't keep
    // the image alive.
    EXPECT_EQ(mask.texture.lock(), d.effect->MaskTexture());
    EXPECT_EQ(temp1.texture.lock(), d.effect->TempRT1());
    EXPECT_EQ(temp2.texture.lock(), d.effect->TempRT2());
    // The outlined box sits in the middle of the screen, so each view, a quarter of the screen
    // in the bottom row, shows the box at its centre: in its own blue in the mask (pixel mode
    // draws the objects' own shading), in the one red channel of the other two.
    const auto px = d.Frame();
    d.scene.GetSystem<RenderSystem>()->SaveScreenshot(std::filesystem::path(QF_TEST_BINARY_DIR) /
                                                      "outline_debug_views.png");  // kept for a look
    const auto maskView = QfTest::PixelAt(px, 160, 20, 15);
    EXPECT_GT(maskView.b, 80);
    // The box colour has 0.9 blue against 0.2 + 0.3 for the other two. A plain white mask would
    // fail this check.
    EXPECT_GT(maskView.b, maskView.r + maskView.g);
    for (int centreX : {80, 140})
        EXPECT_GT(QfTest::PixelAt(px, 160, centreX, 15).r, 100) << "view at x " << centreX;

    // A second scene with its own loop, so the three views set above play no part in it.
    Drawn other;
    std::string error;
    other.loop = QfTest::OpenOffscreen(64, 64, error);
    ASSERT_TRUE(other.loop) << error;
    other.loop->Attach(other.scene);
    auto& effect = MainCamera(other.scene).gameObject().AddComponent<OutlinePostProcess>();
    auto& lone = other.scene.CreateObject("Only view").AddComponent<UI::RawImage>();
    effect.mask = &lone;
    other.Frame();
    EXPECT_TRUE(lone.texture.expired()) << "one view of three: none is set";
}

TEST_F(OutlineDrawing, PixelModeAndReducedResolutionStillOutline) {
    // Both fields are set before the first frame, so the set-up sees them: the mask is 160 / 2 =
    // 80 wide.
    d.effect->resolutionReduce = 2;
    d.effect->pixelBase = true;
    EXPECT_GT(Drawn::CountColor(d.Frame(), orange), 40);
    EXPECT_EQ(d.effect->MaskTexture()->Width(), 80);
}

}  // namespace
