// Renderers with a silhouette colour show through what hides them, and only there.
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "offscreen.h"

namespace {

using namespace Engine;
using namespace Engine::Render;

constexpr int kSize = 64;
const glm::vec4 kWall{0.5f, 0.5f, 0.5f, 1.0f};
const glm::vec4 kBox{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kSilhouette{0.0f, 0.0f, 1.0f, 0.6f};

// A camera at z = -5 looking along +z at the origin, over black.
struct Stage {
    std::unique_ptr<Platform::AppLoop> loop;
    Scene scene;
    RenderSystem* rs = nullptr;
    bool Open() {
        std::string error;
        loop = QfTest::OpenOffscreen(kSize, kSize, error);
        if (!loop) {
            ADD_FAILURE() << "no offscreen context (SDL offscreen driver with EGL): " << error;
            return false;
        }
        loop->Attach(scene);
        rs = scene.GetSystem<RenderSystem>();
        auto& o = scene.CreateObject("Main");
        o.AddComponent<Camera>().backgroundColor = {0, 0, 0, 1};
        o.transform().SetPosition({0, 0, -5});
        return true;
    }
    MeshRenderer& Add(const char* name, std::shared_ptr<Mesh> mesh, glm::vec4 color, glm::vec3 at) {
        auto& o = scene.CreateObject(name);
        o.transform().SetPosition(at);
        auto m = Material::Create("Engine/Unlit");
        m->SetColor(color);
        return o.AddComponent<MeshRenderer>(std::move(mesh), m);
    }
    // A wall across the view at z = 0, covering the left half of the screen or all of it.
    MeshRenderer& Wall(bool halfOnly = false) {
        return Add("Wall", Primitives::Quad(halfOnly ? 2.0f : 4.0f, 4.0f), kWall,
                   {halfOnly ? -1.0f : 0.0f, 0, 0});
    }
    MeshRenderer& Box(glm::vec3 at, bool flagged, glm::vec4 color = kBox) {
        MeshRenderer& r = Add("Box", Primitives::Box(glm::vec3(1.0f)), color, at);
        if (flagged)
            r.silhouette = kSilhouette;
        return r;
    }
    std::vector<std::uint8_t> Frame() {
        loop->RunFrame();
        return rs->ReadScreenPixels();
    }
    QfTest::Pixel At(int x, int y) { return QfTest::PixelAt(Frame(), kSize, x, y); }
};

// The silhouette's blue at 0.6 over the wall's grey.
bool IsSilhouetteOverWall(QfTest::Pixel p) {
    return std::abs(p.r - 51) <= 4 && std::abs(p.g - 51) <= 4 && std::abs(p.b - 204) <= 4;
}

TEST(Silhouette, ShowsOnlyWhereSomethingHidesAFlaggedRenderer) {
    struct Case {
        const char* what;
        float boxZ;
        bool flagged;
        bool settingOn;
        QfTest::Pixel expected;  // negative r: the silhouette over the wall
    };
    const Case cases[] = {
        {"flagged box behind the wall", 2.0f, true, true, {-1, 0, 0, 0}},
        {"unflagged box behind the wall", 2.0f, false, true, {128, 128, 128, 255}},
        {"flagged box in front of the wall shows itself", -2.0f, true, true, {255, 0, 0, 255}},
        {"silhouettes switched off", 2.0f, true, false, {128, 128, 128, 255}},
    };
    for (bool instancing : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (instancing ? ", instanced" : ", one call each"));
            Stage s;
            ASSERT_TRUE(s.Open());
            s.rs->settings.instancing = instancing;
            s.rs->settings.silhouettes = c.settingOn;
            s.Wall();
            s.Box({0, 0, c.boxZ}, c.flagged);
            const QfTest::Pixel p = s.At(kSize / 2, kSize / 2);
            if (c.expected.r < 0) {
                EXPECT_TRUE(IsSilhouetteOverWall(p)) << p.r << " " << p.g << " " << p.b;
            } else {
                EXPECT_EQ(p.r, c.expected.r);
                EXPECT_EQ(p.g, c.expected.g);
                EXPECT_EQ(p.b, c.expected.b);
            }
        }
}

TEST(Silhouette, APartlyHiddenRendererShowsItselfWhereItIsInView) {
    Stage s;
    ASSERT_TRUE(s.Open());
    s.Wall(true);  // left half only
    s.Box({0, 0, 2.0f}, true).gameObject().transform().SetLocalScale({3.0f, 1.0f, 1.0f});
    const auto px = s.Frame();
    EXPECT_TRUE(IsSilhouetteOverWall(QfTest::PixelAt(px, kSize, kSize / 2 - 6, kSize / 2)));
    const QfTest::Pixel right = QfTest::PixelAt(px, kSize, kSize / 2 + 6, kSize / 2);
    EXPECT_EQ(right.r, 255);
    EXPECT_EQ(right.b, 0);
}

// The parts of one character hide one another without silhouettes of the hidden ones; only
// the scene's other geometry lets them through. A part further away, also flagged, sits behind
// a nearer one, both in front of the wall.
TEST(Silhouette, FlaggedPartsHideEachOtherPlainly) {
    for (bool instancing : {true, false}) {
        SCOPED_TRACE(instancing ? "instanced" : "one call each");
        Stage s;
        ASSERT_TRUE(s.Open());
        s.rs->settings.instancing = instancing;
        s.Wall();
        s.Box({0, 0, -2.0f}, true);
        s.Box({0, 0, -1.0f}, true, {0, 1, 0, 1}).gameObject().transform().SetLocalScale(glm::vec3(2.0f));
        const QfTest::Pixel p = s.At(kSize / 2, kSize / 2);
        EXPECT_EQ(p.r, 255);
        EXPECT_EQ(p.g, 0);
        EXPECT_EQ(p.b, 0);
    }
}

// Equal meshes share one instanced silhouette call: flagging eight equal boxes costs one call.
TEST(Silhouette, EqualMeshesCostOneExtraCall) {
    Stage s;
    ASSERT_TRUE(s.Open());
    s.Wall();
    std::vector<MeshRenderer*> boxes;
    for (int i = 0; i < 8; ++i)
        boxes.push_back(&s.Box({-1.5f + 0.4f * static_cast<float>(i), 0, 2.0f}, false));
    s.Frame();
    const int plain = s.rs->LastFrameStats().drawCalls;
    for (MeshRenderer* b : boxes)
        b->silhouette = kSilhouette;
    s.Frame();
    EXPECT_EQ(s.rs->LastFrameStats().drawCalls, plain + 1);
}

}  // namespace
