/*
 * Combines the settings of the enabled canvas groups from an object up to its canvas, by product
 * for alpha and by logical and for the flags.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace Engine::UI {
namespace {

// Walks the object and its ancestors up to (and including) the canvas object.
template <class F>
void ForEachGroup(const GameObject& object, F&& f) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->Enabled())
                f(*g);
        // Checked after the canvas object's own groups are counted; groups above a nested canvas
        // have no effect inside it.
        if (o->GetComponent<Canvas>())
            break;
    }
}

}  // namespace

float GroupAlpha(const GameObject& object) {
    // No groups means fully opaque; two nested groups of 0.5 give 0.25.
    float a = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool GroupsInteractable(const GameObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool GroupsBlockRaycasts(const GameObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace Engine::UI
