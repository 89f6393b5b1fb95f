/*
 * Builds one fixed scene that a rendering test can draw and measure. The constructor puts
 * everything into the Scene it is given, from camera and light to the canvas, and keeps plain
 * pointers to the parts a test has to reach. Box and Element are its helpers for solid props and
 * for canvas rectangles. The test that uses it relies on the positions, the colours and the number
 * of canvas elements, so a change here can shift the pixels and counts it expects.
 */
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/humanoid_builder.h"
#include "engine/core/layers.h"
#include "engine/core/rotation.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitives.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "rendering/outline_post_process.h"

namespace QfTest {

// A small level: floor and walls, three characters in different states, a translucent view
// fan, an outlined prop, and a canvas with a joystick, a button and a title.
struct FixtureScene {
    // The alpha of 0.45 lets the floor show through, and the test expects a pixel between the
    // floor colour and this one, which is about (255, 217, 26) in bytes.
    static constexpr glm::vec4 kFanColor{1.0f, 0.85f, 0.1f, 0.45f};
    // Pure magenta, a colour no other object here is given, so counting magenta pixels counts the
    // title's glyphs.
    static constexpr glm::vec4 kTitleColor{1.0f, 0.0f, 1.0f, 1.0f};

    // Held by reference and not owned. The scene also owns the objects behind the pointers below,
    // so it has to outlive this struct.
    Engine::Scene& scene;
    Engine::Render::Camera* camera = nullptr;
    Rendering::OutlinePostProcess* outline = nullptr;
    Engine::GameObject* fan = nullptr;
    Engine::GameObject* prop = nullptr;
    Engine::UI::Text* title = nullptr;
    Engine::Anim::Animator* characters[3] = {};

    explicit FixtureScene(Engine::Scene& s) : scene(s) {
        using namespace Engine;
        using namespace Engine::Render;
        auto& camObject = scene.CreateObject("Main Camera");
        camObject.SetTag("MainCamera");
        camera = &camObject.AddComponent<Camera>();
        camera->fieldOfView = 55.0f;
        camera->backgroundColor = {0.12f, 0.14f, 0.18f, 1.0f};
        // Looks down at about 46 degrees: 11 units of drop over 10.5 units forward to the point
        // (0, 0, 2).
        camObject.transform().SetPosition({0, 11, -8.5f});
        camObject.transform().LookAt(glm::vec3(0, 0, 2.0f));
        outline = &camObject.AddComponent<Rendering::OutlinePostProcess>();
        outline->occluder = true;

        auto& sun = scene.CreateObject("Sun");
        sun.AddComponent<Light>();
        sun.transform().SetRotation(Euler(55, -30, 0));

        // Boxes are placed by their centre, so the floor's top is at -0.1 + 0.2 / 2 = 0, and a
        // wall 2.5 high centred at 1.25 stands on it.
        Box("Floor", {0, -0.1f, 2}, {10, 0.2f, 14}, {0.55f, 0.55f, 0.52f, 1});
        Box("BackWall", {0, 1.25f, 9}, {10, 2.5f, 0.3f}, {0.85f, 0.78f, 0.65f, 1});
        Box("LeftWall", {-5, 1.25f, 2}, {0.3f, 2.5f, 14}, {0.85f, 0.78f, 0.65f, 1});
        Box("RightWall", {5, 1.25f, 2}, {0.3f, 2.5f, 14}, {0.85f, 0.78f, 0.65f, 1});
        Box("Divider", {-2.5f, 1.0f, 5.5f}, {5, 2.0f, 0.3f}, {0.7f, 0.66f, 0.58f, 1});

        // Each string is part of the object's name, the trigger that is fired and the state name
        // the test expects afterwards, so a renamed state has to change in the test as well.
        const char* states[3] = {"walking", "handsUp", "terrified"};
        const glm::vec4 shirts[3] = {{0.2f, 0.35f, 0.8f, 1}, {0.8f, 0.2f, 0.2f, 1}, {0.2f, 0.65f, 0.3f, 1}};
        for (int i = 0; i < 3; ++i) {
            Anim::HumanoidLook look;
            look.shirt = shirts[i];
            look.height = i == 1 ? 1.95f : 1.8f;
            auto& model =
                Anim::HumanoidBuilder::Build(scene, look, nullptr, std::string("Character") + states[i]);
            // Gives x = -2.4, 0 and 2.4, one character beside the other.
            model.transform().SetPosition({-2.4f + 2.4f * static_cast<float>(i), 0, 1.5f});
            model.transform().SetRotation(Euler(0, 180, 0));
            // Used at once without a check, so Build has to return the very object that carries
            // the Animator, not a parent of it.
            characters[i] = model.GetComponent<Anim::Animator>();
            characters[i]->SetFloat("speed", 1.0f);
            characters[i]->SetTrigger(states[i]);
        }

        fan = &scene.CreateObject("ViewFan");
        auto fanMaterial = Material::Create("Engine/Unlit");
        fanMaterial->SetColor(kFanColor);
        fanMaterial->transparent = true;
        fanMaterial->doubleSided = true;
        fan->AddComponent<MeshRenderer>(Primitives::Fan(3.2f, 70.0f, 24), fanMaterial);
        // Shares x and z and the half turn with the first character, so it opens from where that
        // one stands. The 0.03 lifts it off the floor's top at 0, where the two surfaces would
        // compete in the depth test.
        fan->transform().SetPosition({-2.4f, 0.03f, 1.5f});
        fan->transform().SetRotation(Euler(0, 180, 0));

        prop = &Box("OutlinedProp", {2.6f, 0.45f, -2.0f}, {0.9f, 0.9f, 0.9f}, {0.95f, 0.75f, 0.2f, 1});
        // The layer, not the name, brings the prop into the outline effect's mask.
        prop->SetLayer(Layers::Outline);

        BuildCanvas();
    }

    // The size goes into the mesh, and the transform's scale isn't touched.
    Engine::GameObject& Box(const char* name, glm::vec3 at, glm::vec3 size, glm::vec4 color) {
        auto& o = scene.CreateObject(name);
        o.transform().SetPosition(at);
        o.AddComponent<Engine::Render::MeshRenderer>(Engine::Render::Primitives::Box(size),
                                                     Engine::Render::Material::Lit(color));
        return o;
    }

    // With both anchors on one point, sizeDelta is the full size, and with a centred pivot pos is
    // the centre measured from that point. The title at (540, 1780), sized 900 by 160, covers x 90
    // to 990 and y 1700 to 1860 from the parent's lower left corner.
    Engine::GameObject& Element(const char* name, Engine::Transform& parent, glm::vec2 pos, glm::vec2 size,
                                glm::vec2 anchor = {0, 0}) {
        auto& o = scene.CreateObject(name, &parent);
        auto& r = o.AddComponent<Engine::UI::RectTransform>();
        r.anchorMin = r.anchorMax = anchor;
        r.pivot = {0.5f, 0.5f};
        r.anchoredPosition = {pos.x, pos.y, 0};
        r.sizeDelta = size;
        return o;
    }

    // Makes five elements that draw something: joystick, knob, button, label and title. The test
    // checks that number, which doesn't include the canvas object.
    void BuildCanvas() {
        using namespace Engine::UI;
        auto& canvasObject = scene.CreateObject("Canvas");
        canvasObject.AddComponent<Canvas>();
        scene.GetOrAddSystem<CanvasSystem>();
        Engine::Transform& root = canvasObject.transform();

        auto& stick = Element("Joystick", root, {240, 240}, {300, 300});
        auto& back = stick.AddComponent<Image>();
        back.color = {0, 0, 0, 0.35f};
        back.fillMethod = FillMethod::Radial360;
        // Anchored at the middle of the joystick with no offset, so it rests in the centre.
        auto& knob = Element("Knob", stick.transform(), {0, 0}, {120, 120}, {0.5f, 0.5f});
        knob.AddComponent<Image>().color = {1, 1, 1, 0.8f};
        auto& joystick = stick.AddComponent<Joystick>();
        // The knob has to exist by now, and Element has already given it the RectTransform looked
        // up here.
        joystick.handle = knob.GetComponent<RectTransform>();

        auto& button = Element("ActButton", root, {860, 200}, {300, 140});
        button.AddComponent<Image>().color = {0.85f, 0.2f, 0.15f, 1};
        button.AddComponent<Button>();
        auto& label = Element("Label", button.transform(), {0, 0}, {300, 140}, {0.5f, 0.5f});
        auto& labelText = label.AddComponent<Text>();
        labelText.text = "ACT";
        labelText.fontSize = 64;
        labelText.color = {1, 1, 1, 1};

        auto& heading = Element("Title", root, {540, 1780}, {900, 160});
        // Kept for the test, which reads its rectangle and later clears its text.
        title = &heading.AddComponent<Text>();
        title->text = "Quiet Fox";
        title->fontSize = 110;
        title->color = kTitleColor;
    }
};

}  // namespace QfTest
