// Grouped drawing (instances, merged dynamic streams, static level batches) against one draw
// per renderer: the same picture with fewer calls, on desktop GL and on GLES.
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "engine/core/rotation.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "engine/render/world_sprite.h"
#include "offscreen.h"

namespace {

using namespace Engine;
using namespace Engine::Render;

constexpr int kWidth = 160, kHeight = 120;

float F(int i) {
    return static_cast<float>(i);
}

// Separately made but equal shapes, turned, stretched and once mirrored, in Lit and Unlit
// materials of two colours each: each instance must get its own matrix and colour.
void Shapes(Scene& scene) {
    for (int i = 0; i < 20; ++i) {
        const glm::vec4 color = i % 2 ? glm::vec4(0.9f, 0.2f, 0.1f, 1) : glm::vec4(0.1f, 0.4f, 0.9f, 1);
        auto material = i < 10 ? Material::Lit(color) : Material::Create("Engine/Unlit");
        material->SetColor(color);
        auto& o = scene.CreateObject("Cube");
        o.AddComponent<MeshRenderer>(i < 10 ? Primitives::Capsule(0.5f, 1.6f) : Primitives::Box(), material);
        o.transform().SetPosition({-8.0f + 1.7f * F(i % 10), 0.5f, i < 10 ? 1.5f : -1.5f});
        o.transform().SetRotation(Euler({F(i) * 17.0f, F(i) * 31.0f, 0}));
        o.transform().SetLocalScale({(i == 3 ? -0.5f : 0.5f) + 0.08f * F(i), 1.0f, 0.6f});  // one mirrored
    }
}

// View-cone-like fans: dynamic meshes of different shapes and tints rebuilt in place, sharing
// one translucent material, flat on the ground.
void Fans(Scene& scene) {
    auto material = Material::Create("Engine/Unlit");
    material->transparent = true;
    material->doubleSided = true;
    for (int i = 0; i < 8; ++i) {
        MeshBuilder b;
        Primitives::AddFan(b, 1.2f + 0.1f * F(i), 50.0f + 10.0f * F(i), 12);
        b.SetColor({1.0f, 0.9f - 0.1f * F(i), 0.5f, 0.4f});
        auto mesh = b.Build();
        mesh->SetDynamic(true);
        auto& o = scene.CreateObject("Fan");
        o.AddComponent<MeshRenderer>(mesh, material);
        o.transform().SetPosition({-7.0f + 2.0f * F(i), 0.05f, F(i % 3) - 1.0f});
        o.transform().SetRotation(Euler({0, F(i) * 40.0f, 0}));
    }
}

// A floor wider than the view and walls, all static: the near walls and the floor make one
// batch each, the far walls one that is culled as a whole. Some walls are stretched, turned
// and mirrored capsules: merged, their normals are turned on the CPU, drawn one by one in the
// vertex stage, so the picture shows whether both follow the inverse transpose.
void StaticLevel(Scene& scene) {
    auto floor = Material::Lit({0.5f, 0.5f, 0.45f, 1});
    auto wall = Material::Lit({0.8f, 0.7f, 0.6f, 1});
    auto& f = scene.CreateObject("Floor");
    f.AddComponent<MeshRenderer>(Primitives::Box({60, 0.2f, 60}), floor).SetStatic(true);
    f.transform().SetPosition({0, -0.1f, 0});
    for (int i = 0; i < 20; ++i) {
        auto& w = scene.CreateObject("Wall");
        const bool far = i >= 16, round = i % 3 == 0 && !far;
        w.AddComponent<MeshRenderer>(
             round ? Primitives::Capsule(0.4f, 1.2f) : Primitives::Box({1.5f, 1.0f, 0.3f}), wall)
            .SetStatic(true);
        if (round)
            w.transform().SetLocalScale({i == 3 ? -1.8f : 1.8f, 0.8f, 0.6f});
        w.transform().SetPosition(
            {far ? 100.0f + F(i) : 0.5f + 1.9f * F(i % 4), 0.5f, 0.5f + 1.5f * F(i / 4 % 4)});
        w.transform().SetRotation(Euler({0, F(i) * 23.0f, 0}));
    }
}

// Camera-facing markers apart from each other over flat translucent shadows: both kinds group
// although they alternate back to front.
void MarkersOverShadows(Scene& scene) {
    auto texture = std::make_shared<Texture2D>(1, 1, 0xFF40C0FFu);
    for (int i = 0; i < 6; ++i) {
        const float x = -7.5f + 3.0f * F(i), z = F(i % 2) * 2.0f - 1.0f;
        auto shadow = Material::Create("Engine/Unlit");
        shadow->SetColor({0, 0, 0, 0.4f});
        shadow->transparent = true;
        auto& s = scene.CreateObject("Shadow");
        s.AddComponent<MeshRenderer>(Primitives::Disc(0.8f, 16), shadow);
        s.transform().SetPosition({x, 0.02f, z});
        auto& m = scene.CreateObject("Marker");
        auto& sprite = m.AddComponent<WorldSprite>();
        sprite.SetSprite(texture);
        sprite.color = {1, 1, 1, 0.8f};
        m.transform().SetPosition({x, 2.5f, z});
    }
}

// Translucent quads where order matters: two of one shader with one of another between them,
// all overlapping on screen. Grouping the two would draw the near one under the middle one.
void OverlappingGlass(Scene& scene) {
    auto red = Material::Lit({1, 0, 0, 0.5f}, true);
    auto green = Material::Create("Engine/Unlit");
    green->SetColor({0, 1, 0, 0.5f});
    green->transparent = true;
    const std::shared_ptr<Material> order[] = {red, green, red};
    for (int i = 0; i < 3; ++i) {
        auto& o = scene.CreateObject("Glass");
        o.AddComponent<MeshRenderer>(Primitives::Quad(6, 4), order[i]).GetMaterial()->doubleSided = true;
        o.transform().SetPosition({0.3f * F(i), 1.5f, 1.0f - 1.5f * F(i)});
    }
}

// A shader whose vertex stage takes its matrix as a uniform cannot be instanced: drawn one by one.
void UniformMatrixShader(Scene& scene) {
    const char* vs =
        "layout(location = 0) in vec3 a_position; uniform mat4 qf_ObjectToWorld; uniform mat4 qf_MatrixVP;"
        " void main() { gl_Position = qf_MatrixVP * qf_ObjectToWorld * vec4(a_position, 1.0); }";
    const char* fs =
        "precision mediump float; uniform vec4 _Color; out vec4 fragColor; void main() { fragColor = _Color; "
        "}";
    static const Shader& shader =
        ShaderLibrary::Register(Shader("Test/UniformMatrix", {{{}, {ShaderPass{vs, fs}}}}));
    auto material = std::make_shared<Material>(&shader);
    material->SetColor({0.2f, 0.8f, 0.3f, 1});
    for (int i = 0; i < 5; ++i) {
        auto& o = scene.CreateObject("Box");
        o.AddComponent<MeshRenderer>(Primitives::Box(), material);
        o.transform().SetPosition({-6.0f + 3.0f * F(i), 0.5f, 0});
    }
}

struct Case {
    const char* name;
    std::function<void(Scene&)> build;
    int groupedDraws;  // draw calls with grouping; without it, one per renderer
    int naiveDraws;
};

const Case kCases[] = {
    {"shapes_in_lit_and_unlit", Shapes, 2, 20},    {"dynamic_fans", Fans, 1, 8},
    {"static_level", StaticLevel, 2, 17},          {"markers_over_shadows", MarkersOverShadows, 2, 12},
    {"overlapping_glass", OverlappingGlass, 3, 3}, {"uniform_matrix_shader", UniformMatrixShader, 5, 5},
};

struct Picture {
    std::vector<std::uint8_t> pixels;
    FrameStats stats;
};

class Instancing : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        std::string error;
        loop_ = QfTest::OpenOffscreen(kWidth, kHeight, error, GetParam());
        ASSERT_TRUE(loop_) << "no offscreen " << (GetParam() ? "GLES 3.0" : "OpenGL 3.3")
                           << " context: " << error;
    }
    // Builds the case in a fresh scene and draws it twice, once per setting.
    std::pair<Picture, Picture> Draw(const Case& c, bool withCamera = true) {
        scene_ = std::make_unique<Scene>();
        loop_->Attach(*scene_);
        if (withCamera) {
            auto& cam = scene_->CreateObject("Main Camera");
            cam.SetTag("MainCamera");
            auto& camera = cam.AddComponent<Camera>();
            camera.backgroundColor = {0.1f, 0.1f, 0.1f, 1};
            cam.transform().SetPosition({0, 9, -9});
            cam.transform().LookAt(glm::vec3(0, 0, 0));
            scene_->CreateObject("Sun").AddComponent<Light>();
            scene_->Find("Sun")->transform().SetRotation(Euler({50, -30, 0}));
        }
        c.build(*scene_);
        auto& rs = *scene_->GetSystem<RenderSystem>();
        auto draw = [&](bool instancing) {
            rs.settings.instancing = instancing;
            loop_->RunFrame();
            return Picture{rs.ReadScreenPixels(), rs.LastFrameStats()};
        };
        Picture grouped = draw(true);
        Picture naive = draw(false);
        return {grouped, naive};
    }
    std::unique_ptr<Platform::AppLoop> loop_;
    std::unique_ptr<Scene> scene_;
};

TEST_P(Instancing, SamePictureWithFewerDrawCalls) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto [grouped, naive] = Draw(c);
        // The camera's own calls; the shadow pass groups as well (the same picture tells).
        EXPECT_EQ(grouped.stats.drawCalls - grouped.stats.shadowDrawCalls, c.groupedDraws);
        EXPECT_EQ(naive.stats.drawCalls - naive.stats.shadowDrawCalls, c.naiveDraws);
        EXPECT_LE(grouped.stats.shadowDrawCalls, naive.stats.shadowDrawCalls);
        EXPECT_EQ(grouped.stats.triangles, naive.stats.triangles) << "instances count their triangles";
        ASSERT_EQ(grouped.pixels.size(), naive.pixels.size());
        int differing = 0, worst = 0, drawn = 0;
        for (std::size_t i = 0; i < naive.pixels.size(); ++i) {
            const int d = std::abs(grouped.pixels[i] - naive.pixels[i]);
            worst = std::max(worst, d);
            differing += d > 2;
            drawn += i % 4 == 0 && naive.pixels[i] != 26;  // not the background's red
        }
        EXPECT_EQ(differing, 0) << "largest channel difference " << worst;
        EXPECT_GT(drawn, kWidth * kHeight / 50) << "the scene is in view";
    }
}

// Replacement passes (the outline's mask) use the instanced vertex stage too. Their pass does
// not take colours per instance, so each colour of material is a group of its own.
TEST_P(Instancing, ReplacementShaderDrawsInstancesAsWell) {
    const char* white = "precision mediump float; out vec4 fragColor; void main() { fragColor = vec4(1.0); }";
    static const Shader& replacement = ShaderLibrary::Register(
        Shader("Test/InstancedWhite",
               {{{{"RenderType", "Opaque"}}, {ShaderPass{BuiltinShaders::MeshVertex(), white}}}}));
    auto [grouped, naive] = Draw(kCases[0]);
    (void)grouped;
    (void)naive;
    auto& rs = *scene_->GetSystem<RenderSystem>();
    Camera& camera = *scene_->Find("Main Camera")->GetComponent<Camera>();
    camera.targetTexture = std::make_shared<RenderTexture>(kWidth, kHeight, 16);
    std::vector<std::uint8_t> mask[2];
    int draws[2] = {0, 0};
    for (bool instancing : {true, false}) {
        rs.settings.instancing = instancing;
        const int before = loop_->Device()->Stats().drawCalls;
        camera.RenderWithShader(&replacement, "RenderType");
        draws[instancing] = loop_->Device()->Stats().drawCalls - before;
        mask[instancing] = loop_->Device()->ReadPixels(camera.targetTexture.get(), {0, 0, kWidth, kHeight});
    }
    EXPECT_EQ(draws[true], 4) << "one mask draw per alike material and mesh";
    EXPECT_EQ(draws[false], 20);
    EXPECT_EQ(mask[true], mask[false]);
}

INSTANTIATE_TEST_SUITE_P(Api, Instancing, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles30" : "Gl33"; });

}  // namespace
