#pragma once

#include <array>
#include <functional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/human_body_bones.h"

namespace Engine::Anim {

/// A pose of the humanoid: per bone a rotation relative to its rest pose, and an offset of the
/// hips from their rest position (world units, in the model's frame).
struct HumanoidPose {
    std::array<glm::quat, kHumanBoneCount> rotations;
    glm::vec3 hipsOffset{0.0f};

    HumanoidPose() { rotations.fill(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }
    glm::quat& operator[](HumanBodyBones b) { return rotations[static_cast<std::size_t>(b)]; }
    const glm::quat& operator[](HumanBodyBones b) const { return rotations[static_cast<std::size_t>(b)]; }

    /// Interpolates from `a` (weight 0) to `b` (weight 1).
    static HumanoidPose Blend(const HumanoidPose& a, const HumanoidPose& b, float weight);
};

/// A procedural clip: the pose at `time` seconds of state time (already scaled by the state's rate).
using ClipFunction = std::function<HumanoidPose(float time)>;

/// The procedural clips of the humanoid controller.
class HumanoidClips {
  public:
    static HumanoidPose Idle(float t);
    static HumanoidPose Walking(float t);
    static HumanoidPose Sneaking(float t);
    static HumanoidPose HandsUp(float t);
    static HumanoidPose PistolStand(float t);
    static HumanoidPose Terrified(float t);
    static HumanoidPose Talking(float t);
    static HumanoidPose Eating(float t);
    /// Length of one walking (or sneaking) cycle at rate 1, seconds.
    static constexpr float WalkCycleSeconds = 0.8f;
};

}  // namespace Engine::Anim
