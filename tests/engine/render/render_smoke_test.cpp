/*
 * Draws one frame of a red box on a blue background offscreen and reads two pixels back, so one
 * short test runs the whole path from loop and scene through camera and material to the screen.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "offscreen.h"

using namespace Engine;
using namespace Engine::Render;

TEST(RenderSmoke, DrawsABox) {
    QF_OPEN_OFFSCREEN(loop, 64, 64);
    Scene scene;
    loop->Attach(scene);
    auto& cam = scene.CreateObject("Camera");
    cam.SetTag("MainCamera");
    auto& c = cam.AddComponent<Camera>();
    c.backgroundColor = {0, 0, 1, 1};
    // From five units back the box covers the middle pixel but leaves a margin, so pixel (1, 1)
    // still shows the background.
    cam.transform().SetPosition({0, 0, -5});
    auto& box = scene.CreateObject("Box");
    box.AddComponent<MeshRenderer>(Primitives::Box(), Material::Create("Engine/Unlit"));
    box.GetComponent<MeshRenderer>()->GetMaterial()->SetColor({1, 0, 0, 1});
    loop->RunFrame();
    auto px = scene.GetSystem<RenderSystem>()->ReadScreenPixels();
    auto center = QfTest::PixelAt(px, 64, 32, 32);
    auto corner = QfTest::PixelAt(px, 64, 1, 1);
    EXPECT_EQ(center.r, 255);
    EXPECT_EQ(corner.b, 255);
}
