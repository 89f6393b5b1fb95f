#pragma once

#include <functional>
#include <type_traits>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/tween.h"

namespace Engine {

class Scene;
class Transform;

/// Which axes a look-at tween may turn about.
enum class AxisConstraint {
    None,  ///< free on all axes
    Y,     ///< about the vertical axis only: pitch and roll stay as they were
};

/// Factories of tweens. Every tween is created playing in the scene's `TweenSystem` (made on
/// first use) and starts at the next tween update; see `Tween`. Transform tweens target their
/// transform's game object. Durations are in seconds, positions in world units, angles in degrees.
namespace Tweens {

/// A new, empty sequence of the scene.
Sequence NewSequence(Scene& scene);

/// Moves the world position to `to`.
Tween Move(Transform& transform, const glm::vec3& to, float duration);
/// Moves the local position to `to`.
Tween LocalMove(Transform& transform, const glm::vec3& to, float duration);

/// Turns the world rotation to the Euler angles `eulerDegrees`, the shortest way.
Tween Rotate(Transform& transform, const glm::vec3& eulerDegrees, float duration);
/// Turns the local rotation to the Euler angles `eulerDegrees`, the shortest way.
Tween LocalRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration);
/// Turns by `degrees` about the object's own vertical axis, added to its rotation at the start;
/// any angle (also beyond ±180) is turned in full.
Tween TurnBy(Transform& transform, float degrees, float duration);
/// Turns the object to face the world point `point` (forward along the direction to it), with
/// `up` as the up direction; the end rotation is worked out when the tween starts. With
/// `AxisConstraint::Y` only the heading changes. The turn takes the shortest way.
Tween LookAt(Transform& transform, const glm::vec3& point, float duration,
             AxisConstraint constraint = AxisConstraint::None, const glm::vec3& up = glm::vec3(0, 1, 0));

/// Scales the local scale to `to`.
Tween Scale(Transform& transform, const glm::vec3& to, float duration);
/// Scales the local scale to (`to`, `to`, `to`).
Tween Scale(Transform& transform, float to, float duration);

/// Shakes the local rotation away from where it starts and back: the Euler offset swings towards
/// `punchDegrees` and back past the start `vibrato` times per second (at least twice), each swing
/// smaller than the last, and is zero at the end, so the rotation ends exactly where it started.
/// `elasticity` (0..1) scales the swings to the opposite side: 0 never passes the start.
/// Defaults to the linear ease.
Tween PunchRotation(Transform& transform, const glm::vec3& punchDegrees, float duration, int vibrato = 10,
                    float elasticity = 1.0f);

/// A tween of any value reached through a getter and a setter: from the getter's value when the
/// tween starts to `end`. T is float, int, glm::vec3 or glm::vec4 (a colour, r g b a). Int
/// tweens write the rounded value on every step, also when it did not change. Give it a target
/// with `SetTarget` when the getter or setter refer to an engine object.
template <class T>
Tween To(Scene& scene, std::type_identity_t<std::function<T()>> getter,
         std::type_identity_t<std::function<void(T)>> setter, T end, float duration);

/// A tween of only the alpha of a colour (r g b a) to `endAlpha`: each step reads the colour,
/// replaces its alpha and writes it back, so the other channels are left to their owner.
Tween ColorAlpha(Scene& scene, std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                 float endAlpha, float duration);

}  // namespace Tweens
}  // namespace Engine
