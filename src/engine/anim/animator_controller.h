#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/humanoid_pose.h"

namespace Engine::Anim {

/// A state of an animation controller: a procedural clip and how its time runs.
struct AnimatorState {
    std::string name;
    ClipFunction clip;
    /// Float parameter that multiplies the playback rate ("" : rate 1).
    std::string speedParameter;
};

/// The states, parameters and transitions an `Animator` plays. Every trigger leads from any
/// state to its target state with a cross-fade; floats have defaults.
class AnimatorController {
  public:
    std::vector<AnimatorState> states;
    std::string defaultState;
    std::map<std::string, std::string> triggers;  ///< trigger name → state name
    std::map<std::string, float> floats;          ///< float name → default value
    float crossFadeSeconds = 0.15f;

    const AnimatorState* FindState(const std::string& name) const;

    /// The humanoid controller used by every character: states "idle" (default), "walking"
    /// and "sneaking" (their rate follows the float "speed"), "handsUp", "pistol_stand",
    /// "terrified", "talking" and "eating", each entered by the trigger of the same name.
    static std::shared_ptr<const AnimatorController> Humanoid();
};

}  // namespace Engine::Anim
