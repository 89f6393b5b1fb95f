#pragma once

#include "engine/core/behaviour.h"

namespace Engine::UI {

/// Settings for a whole subtree of canvas elements: an alpha multiplied into everything
/// below it, whether buttons below it react, and whether elements below it catch touches
/// (a group that does not block lets touches through to what lies underneath).
class CanvasGroup : public Behaviour {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
};

/// Product of the alphas of the enabled canvas groups on `object` and its ancestors.
float GroupAlpha(const GameObject& object);
/// False when an enabled canvas group on `object` or an ancestor is not interactable.
bool GroupsInteractable(const GameObject& object);
/// False when an enabled canvas group on `object` or an ancestor does not block raycasts.
bool GroupsBlockRaycasts(const GameObject& object);

}  // namespace Engine::UI
