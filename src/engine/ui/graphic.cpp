/*
 * Combines own and group alpha: 0.5 inside one group at 0.5 gives 0.25.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/canvas_group.h"

namespace Engine::UI {

float Graphic::EffectiveAlpha() const {
    return color.a * GroupAlpha(gameObject());
}

}  // namespace Engine::UI
