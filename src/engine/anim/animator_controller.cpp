/*
 * Finds states by name and builds the humanoid controller; a found state is a pointer into
 * `states`, so that list must not change while an animator uses it.
 */
#include "engine/anim/animator_controller.h"

namespace Engine::Anim {

const AnimatorState* AnimatorController::FindState(const std::string& name) const {
    for (const AnimatorState& s : states)
        if (s.name == name)
            return &s;
    return nullptr;
}

std::shared_ptr<const AnimatorController> AnimatorController::Humanoid() {
    // Built once, on the first call, and then shared read-only.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->states = {
            {"idle", HumanoidClips::Idle, ""},
            {"walking", HumanoidClips::Walking, "speed"},
            {"sneaking", HumanoidClips::Sneaking, "speed"},
            {"handsUp", HumanoidClips::HandsUp, ""},
            {"pistol_stand", HumanoidClips::PistolStand, ""},
            {"terrified", HumanoidClips::Terrified, ""},
            {"talking", HumanoidClips::Talking, ""},
            {"eating", HumanoidClips::Eating, ""},
        };
        c->defaultState = "idle";
        // Each state gets a trigger of its own name, so a state added above needs no second entry.
        // With "speed" at 0, walking and sneaking stand still until it is set.
        for (const AnimatorState& s : c->states)
            c->triggers[s.name] = s.name;
        c->floats["speed"] = 0.0f;
        return c;
    }();
    return controller;
}

}  // namespace Engine::Anim
