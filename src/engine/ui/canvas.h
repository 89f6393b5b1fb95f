#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/input.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace Engine::UI {

enum class RenderMode { ScreenSpace, WorldSpace };

/// The root of a tree of canvas elements (`RectTransform`s on descendant objects).
///
/// A screen-space canvas covers the screen; it is laid out at the portrait reference
/// resolution and scaled to the real screen by `ScaleFactor`. A world-space canvas is a
/// rectangle of `worldSize` canvas units placed by its object's transform; with a follow
/// target it keeps its object at the target's position plus `followOffset` each frame.
class Canvas : public Behaviour {
  public:
    RenderMode renderMode = RenderMode::ScreenSpace;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};  ///< canvas units of a screen-space canvas
    /// 0 scales by the width ratio, 1 by the height ratio, values between blend the two
    /// logarithmically (so neither dimension dominates on other aspects).
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;                 ///< canvases with a higher order are drawn and hit-tested on top
    glm::vec2 worldSize{100.0f, 100.0f};  ///< canvas units of a world-space canvas
    Ref<Transform> followTarget;          ///< world-space canvases only
    glm::vec3 followOffset{0.0f};         ///< world units

    /// Pixels per canvas unit on a screen of this size (1 for world-space canvases).
    float ScaleFactor(const Screen& screen) const;
    /// Size of the canvas's root rectangle in canvas units.
    glm::vec2 CanvasSize(const Screen& screen) const;

    /// Moves a world-space canvas to its follow target; done by the canvas system each frame.
    void Follow();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine::UI
