// The key light's shadow map in a known scene, probed at world points: shadows fall away from
// the light, only what should cast does, the pass is instanced, and with shadows off the
// picture is the one drawn before shadows existed.
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/rotation.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "offscreen.h"

namespace {

using namespace Engine;
using namespace Engine::Render;

constexpr int kWidth = 160, kHeight = 120;

// A floor, a 2 m box at the origin, a capsule and an unlit marker, seen from above and the
// south, lit by a sun 45 degrees up.
struct Stage {
    std::unique_ptr<Platform::AppLoop> loop;
    Scene scene;
    Camera* camera = nullptr;
    RenderSystem* rs = nullptr;
    GameObject* sun = nullptr;
    MeshRenderer* box = nullptr;

    bool Open() {
        std::string error;
        loop = QfTest::OpenOffscreen(kWidth, kHeight, error);
        if (!loop) {
            ADD_FAILURE() << "no offscreen " << (QfTest::GlesByDefault() ? "GLES 3.0" : "OpenGL 3.3")
                          << " context: " << error;
            return false;
        }
        loop->Attach(scene);
        rs = scene.GetSystem<RenderSystem>();
        auto& cam = scene.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<Camera>();
        camera->backgroundColor = {0.1f, 0.1f, 0.1f, 1};
        cam.transform().SetPosition({0, 9, -8});
        cam.transform().LookAt(glm::vec3(0, 0, 0.5f));
        sun = &scene.CreateObject("Sun");
        sun->AddComponent<Light>();
        SunFrom(90);
        auto& floor = scene.CreateObject("Floor");
        floor.AddComponent<MeshRenderer>(Primitives::Box({20, 0.2f, 20}),
                                         Material::Lit({0.6f, 0.6f, 0.55f, 1}));
        floor.transform().SetPosition({0, -0.1f, 0});
        auto& b = scene.CreateObject("Box");
        box = &b.AddComponent<MeshRenderer>(Primitives::Box({1, 2, 1}), Material::Lit({0.8f, 0.3f, 0.2f, 1}));
        b.transform().SetPosition({0, 1, 0});
        auto& capsule = scene.CreateObject("Capsule");
        capsule.AddComponent<MeshRenderer>(Primitives::Capsule(0.4f, 1.6f),
                                           Material::Lit({0.2f, 0.5f, 0.9f, 1}));
        capsule.transform().SetPosition({-3, 0.8f, -2});
        auto unlit = Material::Create("Engine/Unlit");
        unlit->SetColor({0.9f, 0.9f, 0.2f, 1});
        auto& marker = scene.CreateObject("Marker");
        marker.AddComponent<MeshRenderer>(Primitives::Box(), unlit);
        marker.transform().SetPosition({3, 0.5f, -2});
        return true;
    }
    // The sun 45 degrees up, shining towards the compass heading `yaw` (90: towards +x).
    void SunFrom(float yaw) { sun->transform().SetRotation(Euler({45, yaw, 0})); }
    std::vector<std::uint8_t> Draw() {
        loop->RunFrame();
        return rs->ReadScreenPixels();
    }
    QfTest::Pixel At(const std::vector<std::uint8_t>& px, glm::vec3 world) const {
        const glm::vec3 s = camera->WorldToScreenPoint(world, kWidth, kHeight);
        return QfTest::PixelAt(px, kWidth, static_cast<int>(s.x), static_cast<int>(s.y));
    }
};

struct Probe {
    const char* name;
    glm::vec3 world;
    QfTest::Pixel before;  // drawn so before shadows existed (the same on GL 3.3 and GLES 3.0, +-1)
};

const Probe kProbes[] = {
    {"ground_east", {1.8f, 0, 0}, {181, 184, 175, 255}},
    {"ground_west", {-1.8f, 0, 0}, {181, 184, 175, 255}},
    {"ground_near", {0, 0, -2.5f}, {181, 184, 175, 255}},
    {"box_top", {0, 2, 0}, {242, 92, 64, 255}},
    {"box_front", {0, 1, -0.5f}, {94, 36, 25, 255}},
    {"capsule", {-3, 0.8f, -1.6f}, {36, 95, 184, 255}},
    {"unlit", {3, 0.5f, -2}, {230, 230, 51, 255}},
    {"far_ground", {0, 0, 6}, {181, 184, 175, 255}},
};

void ExpectNear(QfTest::Pixel got, QfTest::Pixel want, int tolerance) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
}

TEST(Shadows, OffTheyLeaveThePictureAsItWas) {
    Stage s;
    ASSERT_TRUE(s.Open());
    s.rs->settings.shadows = false;
    const auto px = s.Draw();
    for (const Probe& p : kProbes) {
        SCOPED_TRACE(p.name);
        ExpectNear(s.At(px, p.world), p.before, 1);
    }
    EXPECT_EQ(s.rs->LastFrameStats().shadowDrawCalls, 0);
    EXPECT_EQ(s.rs->LastFrameStats().drawCalls, 4);
}

// The box's shadow lies on the ground on the side away from the sun, and nowhere else: lit
// surfaces (the box's top, the open ground) keep the picture they had without shadows.
TEST(Shadows, FallOnTheGroundAwayFromTheLight) {
    struct Case {
        float yaw;
        glm::vec3 shaded, lit;  // ground points one box length beyond the box, and before it
    };
    const Case cases[] = {
        {90, {1.8f, 0, 0}, {-1.8f, 0, 0}},
        {-90, {-1.8f, 0, 0}, {1.8f, 0, 0}},
        {180, {0, 0, -1.8f}, {1.8f, 0, 0}},
    };
    Stage s;
    ASSERT_TRUE(s.Open());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        s.SunFrom(c.yaw);
        s.rs->settings.shadows = false;
        const auto flat = s.Draw();
        s.rs->settings.shadows = true;
        const auto shaded = s.Draw();
        EXPECT_LT(s.At(shaded, c.shaded).g, s.At(flat, c.shaded).g - 30) << "in the box's shadow";
        ExpectNear(s.At(shaded, c.lit), s.At(flat, c.lit), 1);
        ExpectNear(s.At(shaded, {0, 2, 0}), s.At(flat, {0, 2, 0}), 1);    // the top: no acne
        ExpectNear(s.At(shaded, {0, 0, 6}), s.At(flat, {0, 0, 6}), 1);    // open ground
        ExpectNear(s.At(shaded, {-4, 0, 3}), s.At(flat, {-4, 0, 3}), 1);  // open ground
        // Shade takes part of the direct light only: the ground stays lit by the sky.
        EXPECT_GT(s.At(shaded, c.shaded).g, 60);
    }
}

// The map drawn in a frame serves the next (the view reads the other one, drawn a frame
// before): a caster that moves has its shadow follow exactly a frame later, and the map keeps
// following while the camera stands still.
TEST(Shadows, FollowAMovingCasterAFrameLater) {
    Stage s;
    ASSERT_TRUE(s.Open());
    const glm::vec3 first{1.8f, 0, 0}, later{1.8f, 0, 3.0f};
    const auto before = s.Draw();
    const int open = s.At(before, later).g;
    EXPECT_LT(s.At(before, first).g, open - 30);
    s.box->gameObject().transform().SetPosition({0, 1, 3.0f});
    const auto next = s.Draw();
    EXPECT_LT(s.At(next, first).g, open - 30) << "the frame after the move shows the last frame's shadow";
    EXPECT_NEAR(s.At(next, later).g, open, 1);
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        const auto moved = s.Draw();
        EXPECT_LT(s.At(moved, later).g, open - 30) << "the shadow under the box's new place";
        EXPECT_NEAR(s.At(moved, first).g, open, 1) << "and none left where it stood";
    }
}

// What casts: opaque mesh renderers that have not opted out; not translucent ones.
TEST(Shadows, CastByOpaqueRenderersThatHaveNotOptedOut) {
    struct Case {
        const char* name;
        std::function<void(MeshRenderer&)> change;
        bool casts;
    };
    const Case cases[] = {
        {"opaque", [](MeshRenderer&) {}, true},
        {"opted out", [](MeshRenderer& r) { r.SetCastShadows(false); }, false},
        {"translucent", [](MeshRenderer& r) { r.GetMaterial()->transparent = true; }, false},
        {"static", [](MeshRenderer& r) { r.SetStatic(true); }, true},
        {"through a proxy of its size",
         [](MeshRenderer& r) {
             r.SetShadowProxy(Primitives::Box(), glm::scale(glm::mat4(1.0f), {1, 2, 1}));
         },
         true},
        // The proxy stands in for the mesh: a flat one casts nothing, one placed aside casts
        // away from the box.
        {"through a flat proxy",
         [](MeshRenderer& r) {
             r.SetShadowProxy(Primitives::Box({1, 0.01f, 1}), glm::mat4(1.0f));
         },
         false},
        {"through a proxy placed aside",
         [](MeshRenderer& r) {
             r.SetShadowProxy(Primitives::Box(),
                              glm::scale(glm::translate(glm::mat4(1.0f), {0, 0, 6}), {1, 2, 1}));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        ASSERT_TRUE(s.Open());
        s.rs->settings.shadows = false;
        const glm::vec3 east{1.8f, 0, 0};
        const int open = s.At(s.Draw(), east).g;
        s.rs->settings.shadows = true;
        c.change(*s.box);
        const int now = s.At(s.Draw(), east).g;
        if (c.casts)
            EXPECT_LT(now, open - 30);
        else
            EXPECT_NEAR(now, open, 1);
    }
}

// Ten equal boxes in a row cast through one instanced call. Without grouping each caster is a
// call. Casters outside the light's view are left out, and so is the floor, which has nothing
// below it to shade.
TEST(Shadows, PassDrawsEqualCastersAsInstances) {
    Stage s;
    ASSERT_TRUE(s.Open());
    auto mesh = Primitives::Box({0.4f, 1, 0.4f});
    for (int i = 0; i < 10; ++i) {
        auto& o = s.scene.CreateObject("Post");
        o.AddComponent<MeshRenderer>(mesh, Material::Lit({0.5f, 0.5f, 0.5f, 1}));
        o.transform().SetPosition({-4.5f + static_cast<float>(i), 0.5f, 2.5f});
    }
    auto& far = s.scene.CreateObject("Far");
    far.AddComponent<MeshRenderer>(mesh, Material::Lit({0.5f, 0.5f, 0.5f, 1}));
    far.transform().SetPosition({300, 0.5f, 300});
    s.Draw();
    const FrameStats grouped = s.rs->LastFrameStats();
    EXPECT_EQ(grouped.shadowCasters, 13) << "box, capsule, marker and ten posts; not the flat floor";
    EXPECT_EQ(grouped.shadowDrawCalls, 4);
    s.rs->settings.instancing = false;
    s.Draw();
    EXPECT_EQ(s.rs->LastFrameStats().shadowDrawCalls, 13);
}

// Baked occlusion dims the ambient light: a box darkened towards the ground is darker low on
// its side than high up, where an undarkened box's side is even.
TEST(Shadows, BakedOcclusionDimsTheAmbientLight) {
    Stage s;
    ASSERT_TRUE(s.Open());
    s.rs->settings.shadows = false;
    s.sun->GetComponent<Light>()->intensity = 0.0f;  // ambient alone
    MeshBuilder b;
    Primitives::AddBox(b, {0, 1, 0}, {1, 2, 1});
    b.DarkenTowardsGround(0.0f, 2.0f, 0.2f);
    const glm::vec3 low{0, 0.3f, -0.5f}, high{0, 1.7f, -0.5f};
    const auto even = s.Draw();
    EXPECT_NEAR(s.At(even, low).r, s.At(even, high).r, 2);
    s.box->SetMesh(b.Build());
    s.box->gameObject().transform().SetPosition({0, 0, 0});
    const auto darkened = s.Draw();
    EXPECT_LT(s.At(darkened, low).r, s.At(darkened, high).r * 0.6);
    EXPECT_NEAR(s.At(darkened, high).r, s.At(even, high).r, 0.2 * s.At(even, high).r);
}

}  // namespace
