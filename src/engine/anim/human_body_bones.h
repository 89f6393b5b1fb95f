#pragma once

#include <cstddef>
#include <string_view>

namespace Engine::Anim {

/// The bones of the procedural humanoid that can be looked up by name.
enum class HumanBodyBones {
    Hips,
    Spine,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    RightUpperLeg,
    RightLowerLeg,
    Count
};

constexpr std::size_t kHumanBoneCount = static_cast<std::size_t>(HumanBodyBones::Count);

/// The object name of a bone ("Hips", "RightHand", ...).
std::string_view BoneName(HumanBodyBones bone);

}  // namespace Engine::Anim
