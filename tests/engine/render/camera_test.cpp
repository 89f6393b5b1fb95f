/*
 * Checks how a camera maps world points to pixels and how a virtual camera drives the scene's main
 * camera. The projection cases need no frame, as they ask the camera directly. The virtual camera
 * cases set up target, offset and damping first, then run frames, because the camera moves only
 * while the scene runs. They read the result from the main camera's transform, not from the object
 * that carries the virtual camera.
 */
#include <gtest/gtest.h>

#include "engine/core/rotation.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/virtual_camera.h"

namespace {

using namespace Engine;
using namespace Engine::Render;

TEST(Camera, ProjectsLeftHandedWorldOntoTheScreen) {
    Scene scene;
    auto& o = scene.CreateObject("Cam");
    auto& cam = o.AddComponent<Camera>();
    o.transform().SetPosition({0, 0, -10});
    struct Case {
        glm::vec3 world;
        glm::vec2 screen;  // expected pixel side: -1 left/below centre, +1 right/above, 0 on it
        float depth;
    };
    // The camera sits at z = -10 and looks along +z, so a point at z = 5 has depth 15 and one at z
    // = -20 has depth -10.
    for (const Case& c :
         {Case{{0, 0, 0}, {0, 0}, 10}, Case{{2, 0, 0}, {1, 0}, 10}, Case{{0, 2, 0}, {0, 1}, 10},
          Case{{-2, -1, 5}, {-1, -1}, 15}, Case{{0, 0, -20}, {0, 0}, -10}}) {
        glm::vec3 p = cam.WorldToScreenPoint(c.world, 200, 100);
        EXPECT_NEAR(p.z, c.depth, 1e-3f);
        // Behind the camera only the sign and size of the depth matter; the pixel position has no
        // useful meaning there.
        if (c.depth < 0)
            continue;
        for (int axis = 0; axis < 2; ++axis) {
            const float centre = axis == 0 ? 100.0f : 50.0f;
            const float d = p[axis] - centre;
            if (c.screen[axis] == 0)
                EXPECT_NEAR(d, 0.0f, 1e-2f);
            else
                EXPECT_GT(d * c.screen[axis], 1.0f);
        }
    }
}

TEST(Camera, ViewportRectAndMainCamera) {
    Scene scene;
    auto& a = scene.CreateObject("A").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(scene), nullptr) << "only cameras tagged MainCamera count";
    auto& mainObject = scene.CreateObject("Main");
    mainObject.SetTag("MainCamera");
    auto& main = mainObject.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(scene), &main);
    main.SetEnabled(false);
    EXPECT_EQ(Camera::Main(scene), nullptr);
    // Fractions of the screen: on 200 x 100 pixels this starts at (100, 25) and measures 100 x 50.
    a.rect = {0.5f, 0.25f, 0.5f, 0.5f};
    EXPECT_EQ(a.PixelRect(200, 100), glm::ivec4(100, 25, 100, 50));
    main.CopyFrom(a);
    EXPECT_EQ(main.PixelRect(200, 100), glm::ivec4(100, 25, 100, 50));
    EXPECT_FALSE(main.Enabled()) << "copying settings leaves the enabled flag alone";
}

// The pointers refer to objects owned by `scene`, so they are good only while the Rig lives, and
// `target` only until a test destroys it. The target starts at the origin.
struct Rig {
    Scene scene;
    Camera* cam = nullptr;
    GameObject* target = nullptr;
    VirtualCamera* rig = nullptr;
    Rig() {
        auto& c = scene.CreateObject("Main");
        c.SetTag("MainCamera");
        cam = &c.AddComponent<Camera>();
        target = &scene.CreateObject("Player");
        rig = &scene.CreateObject("Rig").AddComponent<VirtualCamera>();
        rig->followOffset = {0, 5, -5};
        rig->SetFollow(&target->transform());
        rig->SetLookAt(&target->transform());
    }
};

TEST(VirtualCamera, FollowsWithDampingAndLooksAtTheTarget) {
    Rig r;
    r.target->transform().SetPosition({10, 0, 0});
    r.scene.Frame(1.0f / 60.0f);
    const glm::vec3 wanted(10, 5, -5);
    const float firstGap = glm::distance(r.cam->transform().Position(), wanted);
    EXPECT_GT(firstGap, 1.0f) << "damped: one frame does not reach the target";
    r.scene.RunFor(2.0f, 1.0f / 60.0f);
    EXPECT_NEAR(glm::distance(r.cam->transform().Position(), wanted), 0.0f, 0.01f);
    // The aim point is one unit above the target's position. A dot product over 0.999 allows about
    // 2.5 degrees of error.
    const glm::vec3 toTarget = glm::normalize(glm::vec3(10, 1, 0) - r.cam->transform().Position());
    EXPECT_GT(glm::dot(r.cam->transform().Forward(), toTarget), 0.999f);
}

TEST(VirtualCamera, SnapsAndSurvivesADestroyedTarget) {
    Rig r;
    // Without damping a single frame covers the whole way: target (0, 0, 3) plus offset (0, 5, -5)
    // gives (0, 5, -2).
    r.rig->positionDamping = 0.0f;
    r.target->transform().SetPosition({0, 0, 3});
    r.scene.Frame(1.0f / 60.0f);
    EXPECT_NEAR(glm::distance(r.cam->transform().Position(), glm::vec3(0, 5, -2)), 0.0f, 1e-4f);
    const glm::vec3 before = r.cam->transform().Position();
    r.scene.Destroy(r.target);
    r.scene.RunFrames(3, 1.0f / 60.0f);
    EXPECT_EQ(r.rig->Follow(), nullptr);
    EXPECT_EQ(r.cam->transform().Position(), before) << "without a target the camera stays";
}

// On a narrow screen the rig backs off along its offset until the least width fits at the aim
// point; a wide screen keeps the authored offset. The aim point sits `screenY` up the screen.
TEST(VirtualCamera, KeepsTheLeastWidthInViewAndTheAimPointWhereAsked) {
    struct Case {
        int width, height;
        float screenY;
    };
    for (Case k : {Case{1920, 1080, 0.5f}, Case{1080, 1920, 0.5f}, Case{1080, 1920, 0.6f}, Case{1920, 1080, 0.4f}}) {
        SCOPED_TRACE(std::to_string(k.width) + "x" + std::to_string(k.height) + " at " + std::to_string(k.screenY));
        Rig r;
        r.scene.screen() = {k.width, k.height};
        r.cam->fieldOfView = 55.0f;
        r.rig->minVisibleWidth = 5.0f;
        r.rig->screenY = k.screenY;
        // With both dampings at zero one frame settles the camera, so the checks below see its
        // final place.
        r.rig->positionDamping = r.rig->rotationDamping = 0.0f;
        r.scene.Frame(1.0f / 60.0f);
        const glm::vec3 aim(0, 1, 0);
        const float distance = glm::distance(r.cam->transform().Position(), aim);
        const float aspect = static_cast<float>(k.width) / static_cast<float>(k.height);
        // Half of the 55 degree vertical field is 27.5. The authored offset lies sqrt(41), about
        // 6.4, from the aim point: at 1920 x 1080 that shows about 11.9 units across, at 1080 x
        // 1920 only about 3.75, so there the distance must grow to about 8.5.
        const float visible = 2.0f * distance * std::tan(glm::radians(27.5f)) * aspect;
        if (k.width > k.height)
            EXPECT_NEAR(glm::distance(r.cam->transform().Position(), glm::vec3(0, 5, -5)), 0.0f, 1e-3f)
                << "wide enough already: the authored offset";
        else
            EXPECT_NEAR(visible, 5.0f, 0.01f) << "backed off until 5 units fit across";
        EXPECT_NEAR(glm::normalize(r.cam->transform().Position() - aim).y, glm::normalize(glm::vec3(0, 4, -5)).y,
                    1e-3f)
            << "along the authored line to the aim point";
        const glm::vec3 p = r.cam->WorldToScreenPoint(aim, k.width, k.height);
        // Pixel y counts up from the bottom edge, so 0.6 on a screen 1920 high puts the aim point
        // near pixel 1152.
        EXPECT_NEAR(p.y / static_cast<float>(k.height), k.screenY, 0.01f);
        EXPECT_NEAR(p.x / static_cast<float>(k.width), 0.5f, 0.01f);
    }
}

}  // namespace
