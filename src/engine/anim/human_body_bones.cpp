/*
 * Names bones from a table in the enum's order, so the two must change together; `Count` and
 * values outside the enum give an empty view.
 */
#include "engine/anim/human_body_bones.h"

#include <array>

namespace Engine::Anim {

std::string_view BoneName(HumanBodyBones bone) {
    static constexpr std::array<std::string_view, kHumanBoneCount> kNames = {
        "Hips",          "Spine",     "Head",         "LeftUpperArm", "LeftLowerArm",  "RightUpperArm",
        "RightLowerArm", "RightHand", "LeftUpperLeg", "LeftLowerLeg", "RightUpperLeg", "RightLowerLeg"};
    const auto i = static_cast<std::size_t>(bone);
    return i < kNames.size() ? kNames[i] : std::string_view();
}

}  // namespace Engine::Anim
