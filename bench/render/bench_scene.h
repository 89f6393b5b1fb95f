/*
 * Fills the caller's scene with a camera, a sun, a floor, 40 wall pieces and the requested number
 * of humanoids. Places, colours and animations all follow from the loop counters, so equal counts
 * give the same content on every run. No state is kept between calls.
 */
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/humanoid_builder.h"
#include "engine/core/rotation.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"

namespace QfBench {

// A level of walls (a grid of rooms) with `characters` walking humanoids, seen from above.
inline void BuildLevel(Engine::Scene& scene, int characters) {
    using namespace Engine;
    using namespace Engine::Render;
    auto& cam = scene.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>().fieldOfView = 60.0f;
    cam.transform().SetPosition({0, 26, -18});
    cam.transform().LookAt(glm::vec3(0, 0, 2));
    scene.CreateObject("Sun").AddComponent<Light>();
    scene.Find("Sun")->transform().SetRotation(Euler(55, -30, 0));
    auto floorMaterial = Material::Lit({0.55f, 0.55f, 0.52f, 1});
    auto wallMaterial = Material::Lit({0.85f, 0.78f, 0.65f, 1});
    auto& floor = scene.CreateObject("Floor").AddComponent<MeshRenderer>(Primitives::Box({24, 0.2f, 24}),
                                                                         floorMaterial);
    // Half the 0.2 thickness below zero puts the floor's top at y = 0, the height the characters
    // are placed at.
    floor.transform().SetPosition({0, -0.1f, 2});
    floor.SetStatic(true);  // level geometry, as the game's level builder marks it
    auto wall = Primitives::Box({6, 2.5f, 0.3f});
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 4; ++col)
            for (bool turned : {false, true}) {
                auto& w = scene.CreateObject("Wall");
                w.AddComponent<MeshRenderer>(wall, wallMaterial).SetStatic(true);
                // Straight walls sit on the grid and turned ones half a cell further on: for col
                // 1, row 2 they are at (-3, 2) and (0, 4.5) in x and z. A height of 1.25 is half
                // the wall, so it stands on the floor.
                w.transform().SetPosition({-9.0f + 6.0f * static_cast<float>(col) + (turned ? 3.0f : 0.0f),
                                           1.25f,
                                           -8.0f + 5.0f * static_cast<float>(row) + (turned ? 2.5f : 0.0f)});
                if (turned)
                    w.transform().SetRotation(Euler(0, 90, 0));
            }
    for (int i = 0; i < characters; ++i) {
        Anim::HumanoidLook look;
        look.shirt = {0.2f + 0.15f * static_cast<float>(i % 5), 0.3f,
                      0.9f - 0.15f * static_cast<float>(i % 5), 1};
        auto& m = Anim::HumanoidBuilder::Build(scene, look, nullptr, "Character" + std::to_string(i));
        // Ten to a row: character 13 lands at x = -3.4, z = -4. From number 60 on, z is 16 or
        // more, past the floor's edge at 14.
        m.transform().SetPosition(
            {-10.0f + 2.2f * static_cast<float>(i % 10), 0, -8.0f + 4.0f * static_cast<float>(i / 10)});
        auto* a = m.GetComponent<Anim::Animator>();
        a->SetFloat("speed", 1.0f);
        a->SetTrigger(i % 3 == 0 ? "walking" : i % 3 == 1 ? "talking" : "idle");
    }
}

}  // namespace QfBench
