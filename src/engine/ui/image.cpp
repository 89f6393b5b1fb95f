/*
 * Clamps the fill amount, so 1.5 becomes 1; assigning `fillAmount` directly bypasses this.
 */
#include "engine/ui/image.h"

#include <algorithm>

namespace Engine::UI {

void Image::SetFillAmount(float amount) {
    fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace Engine::UI
