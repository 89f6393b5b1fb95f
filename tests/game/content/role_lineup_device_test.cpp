/*
 * Draws the seven shipped roles in two passes, once from the front and once from above, each in a
 * fresh scene attached to the same offscreen loop. Every role gives two figures, the bot's skin in
 * front and the player's behind, and their transforms go into one list in that order. After some
 * frames the picture is saved, and the same render system's pixels are read back to compare each
 * bot's chest with the floor near it and the background. The checks rely on the list order to name
 * the role that failed.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/rotation.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/offscreen.h"
#include "engine/render/primitives.h"
#include "engine/render/render_system.h"
#include "game/base/skin.h"
#include "game/content/game_content.h"

namespace {
using namespace Engine;

// The picture's size also goes into the projection and the pixel lookup below, so all three must
// agree or the wrong pixels are compared.
constexpr int kWidth = 1600;
constexpr int kHeight = 900;
constexpr glm::vec4 kBackground{0.12f, 0.14f, 0.18f, 1.0f};

// Every shipped role side by side, drawn headless: bots in their skins in front, the agent in
// each of them behind, and one more row seen from the game's high camera. The picture is kept
// beside the test binary for looking at; the test checks every figure was drawn.
TEST(RoleLineup, EveryRoleIsDrawnSideBySide) {
    QF_OPEN_OFFSCREEN(loop, kWidth, kHeight);
    auto content = Game::Content::GameContent::Load(std::filesystem::path(QF_ASSETS_DIR) / "catalog.json");
    const std::vector<std::string> roles = {"agent", "guard", "waiter", "chef", "diner", "civilian", "naked"};

    for (bool fromAbove : {false, true}) {
        SCOPED_TRACE(fromAbove ? "from above" : "from the front");
        Scene scene;
        loop->Attach(scene);
        auto& cam = scene.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        auto& camera = cam.AddComponent<Render::Camera>();
        camera.fieldOfView = fromAbove ? 40.0f : 30.0f;
        camera.backgroundColor = kBackground;
        cam.transform().SetPosition(fromAbove ? glm::vec3(0, 11, -6.5f) : glm::vec3(0, 2.4f, -11.5f));
        cam.transform().LookAt(fromAbove ? glm::vec3(0, 0, 0.6f) : glm::vec3(0, 1.0f, 0.8f));
        scene.CreateObject("Sun").AddComponent<Render::Light>();
        scene.Find("Sun")->transform().SetRotation(Euler(50, -30, 0));
        auto& floor = scene.CreateObject("Floor");
        // The box is 0.1 thick and centred at -0.05, which puts its top at y 0, where the figures'
        // feet are placed.
        floor.transform().SetPosition({0, -0.05f, 1});
        floor.AddComponent<Render::MeshRenderer>(Render::Primitives::Box({16, 0.1f, 8}),
                                                 Render::Material::Lit({0.55f, 0.55f, 0.52f, 1}));

        std::vector<Transform*> figures;
        for (std::size_t i = 0; i < roles.size(); ++i) {
            const auto* skin = content->FindSkin(roles[i]);
            ASSERT_NE(skin, nullptr) << roles[i];
            // Centres seven roles on x 0: index 0 stands at -4.35, index 3 at 0 and index 6 at
            // 4.35. Another number of roles needs another middle than 3.
            const float x = (static_cast<float>(i) - 3.0f) * 1.45f;  // agent on the left as seen
            for (bool player : {false, true}) {
                GameObject& o = scene.Instantiate(player ? skin->PlayerSkin : skin->NpcSkin);
                o.transform().SetPosition({x, 0, player ? 2.2f : 0.0f});
                // The camera is on the negative z side, so the figures are turned half round; the
                // high view turns them 20 degrees more.
                o.transform().SetRotation(Euler(0, fromAbove ? 200.0f : 180.0f, 0));
                auto* animator = o.GetComponent<Game::Actors::Skin>()->Animator.Get();
                animator->SetFloat("speed", 1.0f);
                if (player)
                    animator->SetTrigger("walking");
                // Bot first, then player, for each role: bots land on the even indices, which the
                // check at the end steps through.
                figures.push_back(&o.transform());
            }
        }
        for (int i = 0; i < 40; ++i)
            loop->RunFrame();
        auto& rs = *scene.GetSystem<Render::RenderSystem>();
        const auto shot = std::filesystem::path(QF_TEST_BINARY_DIR) /
                          (fromAbove ? "role_lineup_above.png" : "role_lineup.png");
        rs.SaveScreenshot(shot);
        ASSERT_GT(std::filesystem::file_size(shot), 1000u);

        // Each bot in front covers its chest's pixel: neither the floor beside it nor the sky.
        const auto px = rs.ReadScreenPixels();
        auto pixel = [&](const glm::vec3& world) {
            const glm::vec3 at = camera.WorldToScreenPoint(world, kWidth, kHeight);
            return QfTest::PixelAt(px, kWidth, static_cast<int>(at.x), static_cast<int>(at.y));
        };
        // Adds up the differences of the three channels: 3, 4 and 4 make 11 and count as the same
        // colour, 4, 4 and 4 make 12 and do not.
        auto same = [](QfTest::Pixel a, QfTest::Pixel b) {
            return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 12;
        };
        // The casts cut off fractions, so 0.12 becomes 30 (from 30.6); the tolerance above absorbs
        // such a step.
        const QfTest::Pixel sky{static_cast<int>(kBackground.r * 255), static_cast<int>(kBackground.g * 255),
                                static_cast<int>(kBackground.b * 255), 255};
        // Index 4, for example, is the bot of role 2, the waiter.
        for (std::size_t i = 0; i < figures.size(); i += 2) {
            const glm::vec3 feet = figures[i]->Position();
            const auto chest = pixel(feet + glm::vec3(0, 1.25f, 0));
            // 0.72 is about half the 1.45 between neighbours, so the compared point lies in the
            // gap beside the figure, at floor height and a little nearer the camera.
            EXPECT_FALSE(same(chest, pixel(feet + glm::vec3(0.72f, 0, -0.6f)))) << roles[i / 2];
            EXPECT_FALSE(same(chest, sky)) << roles[i / 2];
        }
    }
}

}  // namespace
