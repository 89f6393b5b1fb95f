/*
 * Draws small scenes into a 64 by 64 offscreen target and checks single pixels to pin down what is
 * drawn, in which order and how it blends. A shared struct opens the context, attaches a scene and
 * places the main camera at z = -5. Tests put large quads on the camera's axis, where a smaller z
 * is nearer, then run a frame and read the centre. Opening has to succeed before the rest is used,
 * as the camera and system pointers are null until then. The headless test does without all this
 * and uses a bare scene.
 */
#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/render/camera.h"
#include "engine/render/canvas_2d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "offscreen.h"

namespace {

using namespace Engine;
using namespace Engine::Render;

constexpr int kSize = 64;

// The loop is declared before the scene, so the scene and its components are destroyed first,
// while the loop still exists. cam and rs only point into the scene and own nothing.
struct Stage {
    std::unique_ptr<Platform::AppLoop> loop;
    Scene scene;
    Camera* cam = nullptr;
    RenderSystem* rs = nullptr;
    // Reports a failure and returns false, because the fatal ASSERT macros need a void function.
    // Callers wrap the call in ASSERT_TRUE to stop there.
    bool Open() {
        std::string error;
        loop = QfTest::OpenOffscreen(kSize, kSize, error);
        if (!loop) {
            ADD_FAILURE() << "no offscreen OpenGL 3.3 context (SDL offscreen driver with EGL): " << error;
            return false;
        }
        loop->Attach(scene);
        rs = scene.GetSystem<RenderSystem>();
        auto& o = scene.CreateObject("Main");
        o.SetTag("MainCamera");
        cam = &o.AddComponent<Camera>();
        cam->backgroundColor = {0, 0, 0, 1};
        o.transform().SetPosition({0, 0, -5});
        return true;
    }
    // Each quad gets a material of its own, so a test can recolour one without touching the
    // others.
    GameObject& Quad(const char* name, glm::vec4 color, float z, int layer = 0,
                     const char* shader = "Engine/Unlit") {
        auto& o = scene.CreateObject(name);
        o.SetLayer(layer);
        o.transform().SetPosition({0, 0, z});
        auto m = Material::Create(shader);
        m->SetColor(color);
        o.AddComponent<MeshRenderer>(Primitives::Quad(4, 4), m);
        return o;
    }
    // Runs a whole frame before reading, so it shows the changes made since the last call. A test
    // that needs several channels of one frame keeps the returned pixel.
    QfTest::Pixel Center() {
        loop->RunFrame();
        return QfTest::PixelAt(rs->ReadScreenPixels(), kSize, kSize / 2, kSize / 2);
    }
};

TEST(RenderSystem, HeadlessScenesDrawNothingAndFailScreenshotsClearly) {
    Scene scene;
    // No loop is attached, so there is no device to draw with. The frame still runs, reading gives
    // an empty buffer, and a screenshot throws because it has nothing to write.
    auto& rs = scene.GetOrAddSystem<RenderSystem>();
    scene.CreateObject("Cam").AddComponent<Camera>();
    scene.Frame(0.02f);
    EXPECT_EQ(rs.FramesDrawn(), 0);
    EXPECT_TRUE(rs.ReadScreenPixels().empty());
    EXPECT_THROW(rs.SaveScreenshot("x.png"), std::runtime_error);
}

TEST(RenderSystem, CullingMaskDepthAndTransparency) {
    Stage s;
    ASSERT_TRUE(s.Open());
    s.Quad("Near", {1, 0, 0, 1}, 0.0f);
    auto& far = s.Quad("Far", {0, 1, 0, 1}, 2.0f, Layers::Water);
    EXPECT_EQ(s.Center().r, 255) << "the nearer opaque quad wins";
    // Masking out the near quad also proves that the far one was hidden by depth before, and not
    // missing.
    s.cam->cullingMask = Layers::Mask(Layers::Water);
    EXPECT_EQ(s.Center().g, 255) << "only the Water layer is drawn";
    s.cam->cullingMask = Layers::AllLayers;
    auto& glass = s.Quad("Glass", {0, 0, 1, 0.5f}, -1.0f);
    glass.GetComponent<MeshRenderer>()->GetMaterial()->transparent = true;
    // Half of red 255 plus half of blue 255 is 127.5 in each channel, hence 128 with some room for
    // rounding. The result needs the glass drawn after the opaque quad behind it.
    auto p = s.Center();
    EXPECT_NEAR(p.r, 128, 3);
    EXPECT_NEAR(p.b, 128, 3) << "half-transparent blue over red";
    (void)far;
}

TEST(RenderSystem, BackFacesAreCulledUnlessDoubleSided) {
    Stage s;
    ASSERT_TRUE(s.Open());
    auto& q = s.Quad("Back", {1, 1, 1, 1}, 0.0f);
    // Half a turn about y points the quad's front away from the camera, leaving only its back in
    // view.
    q.transform().SetRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
    EXPECT_EQ(s.Center().r, 0) << "seen from behind";
    q.GetComponent<MeshRenderer>()->GetMaterial()->doubleSided = true;
    EXPECT_EQ(s.Center().r, 255);
}

TEST(RenderSystem, MaterialChangesShowInTheNextFrameThroughTheUniformCache) {
    Stage s;
    ASSERT_TRUE(s.Open());
    auto& q = s.Quad("Q", {1, 0, 0, 1}, 0.0f);
    EXPECT_EQ(s.Center().r, 255);
    // The same material object has already been drawn in red, so a cache that skipped the upload
    // for a known material would still show red here.
    q.GetComponent<MeshRenderer>()->GetMaterial()->SetColor({0, 0, 1, 1});
    auto p = s.Center();
    EXPECT_EQ(p.r, 0);
    EXPECT_EQ(p.b, 255);
    // Another object with another material of the same shader, drawn in front, then removed.
    auto& front = s.Quad("Front", {0, 1, 0, 1}, -1.0f);
    EXPECT_EQ(s.Center().g, 255);
    front.SetActive(false);
    // Blue has to come back although its material has not changed since it was last drawn,
    // whatever colour the shared shader was given for the other quad.
    EXPECT_EQ(s.Center().b, 255);
}

TEST(RenderSystem, MaterialWithoutShaderDrawsNothing) {
    Stage s;
    ASSERT_TRUE(s.Open());
    // The unknown name still gives a material, only with a null shader, and the renderer has to
    // skip it and leave the black background.
    s.Quad("Ghost", {1, 1, 1, 1}, 0.0f, 0, "No/Such/Shader");
    EXPECT_EQ(s.Center().r, 0);
}

TEST(RenderSystem, ReplacementShaderByTagSkipsObjectsWithoutAMatch) {
    Stage s;
    ASSERT_TRUE(s.Open());
    const char* white = "precision mediump float; out vec4 fragColor; void main() { fragColor = vec4(1.0); }";
    const char* vs =
        "layout(location = 0) in vec3 a_position; uniform mat4 qf_ObjectToWorld; uniform mat4 qf_MatrixVP;"
        " void main() { gl_Position = qf_MatrixVP * qf_ObjectToWorld * vec4(a_position, 1.0); }";
    // The replacement has a single subshader tagged Opaque, so an object whose own shader carries
    // another RenderType finds no partner.
    const Shader& replacement = ShaderLibrary::Register(
        Shader("Test/WhiteOpaque", {{{{"RenderType", "Opaque"}}, {ShaderPass{vs, white}}}}));
    s.Quad("Opaque", {1, 0, 0, 1}, 0.0f);
    auto target = std::make_shared<RenderTexture>(kSize, kSize, 16);
    auto& maskObject = s.scene.CreateObject("MaskCam", &s.cam->transform());
    auto& mask = maskObject.AddComponent<Camera>();
    // Disabled, so that it draws only through the explicit calls below. As a child of the main
    // camera it shares its position and view.
    mask.SetEnabled(false);
    mask.targetTexture = target;
    mask.backgroundColor = {0, 0, 0, 1};
    s.loop->RunFrame();
    // For each object the RenderType of its own shader is looked up in the replacement. Green is
    // checked because the quad's own red material would give 0 there.
    mask.RenderWithShader(&replacement, "RenderType");
    auto px = s.loop->Device()->ReadPixels(target.get(), {0, 0, kSize, kSize});
    EXPECT_EQ(QfTest::PixelAt(px, kSize, kSize / 2, kSize / 2).g, 255) << "opaque object drawn white";
    // A particle-shader object has RenderType Transparent: no match, not drawn.
    s.scene.Find("Opaque")->GetComponent<MeshRenderer>()->SetMaterial(Material::Create("Engine/Particle"));
    // The target still holds white from the first call, so reading 0 also shows that each call
    // clears it.
    mask.RenderWithShader(&replacement, "RenderType");
    px = s.loop->Device()->ReadPixels(target.get(), {0, 0, kSize, kSize});
    EXPECT_EQ(QfTest::PixelAt(px, kSize, kSize / 2, kSize / 2).g, 0);
}

TEST(RenderSystem, RenderTexturesOfEveryFormatTakeACamera) {
    Stage s;
    ASSERT_TRUE(s.Open());
    s.Quad("Red", {1, 0, 0, 1}, 0.0f);
    for (TextureFormat f : {TextureFormat::RGBA32, TextureFormat::RGB565, TextureFormat::R8}) {
        // One quad needs no depth test, so the single-channel target goes without a depth buffer.
        auto rt = std::make_shared<RenderTexture>(32, 32, f == TextureFormat::R8 ? 0 : 16, f);
        s.cam->targetTexture = rt;
        s.loop->RunFrame();
        auto px = s.loop->Device()->ReadPixels(rt.get(), {0, 0, 32, 32});
        // Red is the one channel all three formats hold. The limit is below 255 to leave room for
        // conversion to fewer bits.
        EXPECT_GT(QfTest::PixelAt(px, 32, 16, 16).r, 240) << static_cast<int>(f);
    }
}

TEST(Canvas2D, FillsCutImagesAsAsked) {
    Stage s;
    ASSERT_TRUE(s.Open());
    struct Case {
        FillMethod fill;
        float amount;
        glm::ivec2 inside, outside;
    };
    // Pixels count from the bottom left. Horizontal 0.5 fills columns 0 to 31, so 10 is in and 54
    // is out; vertical 0.25 fills rows 0 to 15, so 5 is in and 40 is out.
    const Case cases[] = {
        {FillMethod::Horizontal, 0.5f, {10, 32}, {54, 32}},
        {FillMethod::Vertical, 0.25f, {32, 5}, {32, 40}},
        {FillMethod::Radial360, 0.25f, {48, 48}, {16, 16}},  // clockwise from the top: upper right first
    };
    for (const Case& c : cases) {
        const auto id = s.rs->AddOverlay([&](Canvas2D& canvas) {
            canvas.DrawImage({0, 0, kSize, kSize}, {1, 1, 1, 1}, nullptr, c.fill, c.amount);
        });
        s.loop->RunFrame();
        auto px = s.rs->ReadScreenPixels();
        EXPECT_EQ(QfTest::PixelAt(px, kSize, c.inside.x, c.inside.y).r, 255) << static_cast<int>(c.fill);
        EXPECT_EQ(QfTest::PixelAt(px, kSize, c.outside.x, c.outside.y).r, 0) << static_cast<int>(c.fill);
        // Without this the first case's white left half would stay on screen and cover pixel (16,
        // 16), which the radial case expects to be black.
        s.rs->RemoveOverlay(id);
    }
}

}  // namespace
