#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Engine {
class GameObject;
class Scene;
class Transform;
}  // namespace Engine

namespace Engine::UI {

class SpriteRegistry;

struct ImageDescription {
    glm::vec4 color{1.0f};
    std::string sprite;  ///< sprite name; empty: a plain rectangle
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    bool raycastTarget = true;
};

struct TextDescription {
    std::string text;
    float fontSize = 36.0f;
    glm::vec4 color{1.0f};
    TextAlignment alignment = TextAlignment::Center;
};

struct CanvasGroupDescription {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

struct ButtonDescription {
    bool interactable = true;
    std::string clickSound;  ///< played on every click; empty: none
};

struct JoystickDescription {
    float handleRange = 1.0f;
    float deadZone = 0.1f;
    std::string knob;  ///< name of a direct child used as the knob; empty: none
};

/// One canvas element and its subtree, as authored: the rectangle (reference units) and the
/// components it carries. Made into objects by `BuildElement`.
struct ElementDescription {
    std::string name;
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec3 position{0.0f};  ///< anchored position; z is depth
    glm::vec2 size{100.0f, 100.0f};
    glm::vec3 scale{1.0f};
    bool active = true;
    std::optional<ImageDescription> image;
    std::optional<TextDescription> text;
    std::optional<CanvasGroupDescription> canvasGroup;
    std::optional<ButtonDescription> button;
    std::optional<JoystickDescription> joystick;
    std::vector<ElementDescription> children;
};

/// Creates the element and its subtree under `parent` and returns its object. Sprite names are
/// looked up in `sprites`; a sprite name without a registry, an unknown sprite or an unknown
/// knob name throws (std::out_of_range / std::invalid_argument) naming the element.
GameObject& BuildElement(Scene& scene, Transform& parent, const ElementDescription& description,
                         const SpriteRegistry* sprites = nullptr);

}  // namespace Engine::UI
