#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace UiTest {

// A scene with a screen-space canvas and helpers to place elements and to tap.
struct CanvasScene {
    explicit CanvasScene(int width = 1080, int height = 1920) {
        scene.screen() = {width, height};
        canvasObject = &scene.CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<Engine::UI::Canvas>();
    }

    // An element anchored at the bottom-left with pivot bottom-left: `pos` and `size` are in
    // reference units.
    Engine::GameObject& Element(const std::string& name, glm::vec2 pos, glm::vec2 size,
                                Engine::GameObject* parent = nullptr) {
        Engine::GameObject& o = scene.CreateObject(name, &(parent ? parent : canvasObject)->transform());
        auto& r = o.AddComponent<Engine::UI::RectTransform>();
        r.anchorMin = r.anchorMax = r.pivot = {0.0f, 0.0f};
        r.anchoredPosition = {pos.x, pos.y, 0.0f};
        r.sizeDelta = size;
        return o;
    }

    void Touch(int finger, Engine::TouchPhase phase, glm::vec2 at) {
        scene.input().QueueTouch(finger, phase, at);
        scene.Frame(0.02f);
    }
    void Tap(glm::vec2 at, int finger = 0) {
        Touch(finger, Engine::TouchPhase::Began, at);
        Touch(finger, Engine::TouchPhase::Ended, at);
    }

    Engine::Scene scene;
    Engine::GameObject* canvasObject = nullptr;
    Engine::UI::Canvas* canvas = nullptr;
};

}  // namespace UiTest
