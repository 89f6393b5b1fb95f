/*
 * Turns each factory call into one Create on the scene's TweenSystem, passing a kind, a duration
 * and a lambda that writes the goal into the new tween's hot part and record. Transform factories
 * go through TransformTween, which finds the scene from the transform and sets the target. To and
 * ColorAlpha are handed the scene and a getter and setter, and leave the target unset. No start
 * value is read here, so a tween knows only its goal until it starts.
 */
#include "engine/tween/tweens.h"

#include "engine/core/game_object.h"
#include "engine/core/rotation.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_system.h"

namespace Engine::Tweens {
namespace {

TweenSystem& SystemOf(Scene& scene) {
    return scene.GetOrAddSystem<TweenSystem>();
}

// A tween of a transform, targeting the transform's game object.
template <class Fill>
Tween TransformTween(Transform& transform, TweenKind kind, float duration, Fill&& fill) {
    // The lambda captures this call's parameters by reference, so Create has to run it before
    // returning and must not keep it.
    return SystemOf(transform.gameObject().scene()).Create(kind, duration, [&](TweenHot& h, TweenRecord& r) {
        r.transform = &transform;
        r.target = transform.LifeToken();
        // Target and flag are set together, ahead of fill, so a factory built on this helper only
        // has to write its goal.
        h.hasTarget = true;
        fill(r);
    });
}

// The record's goal has four components to fit colours too; a vector fills the first three, so (1,
// 2, 3) is kept as (1, 2, 3, 0).
Tween VectorTween(Transform& transform, TweenKind kind, const glm::vec3& to, float duration) {
    return TransformTween(transform, kind, duration, [&](TweenRecord& r) { r.to = glm::vec4(to, 0.0f); });
}

// The angles become a rotation at creation, which drops full turns: 370 degrees about one axis
// gives the same goal as 10. Use TurnBy where the number of turns counts.
Tween RotationTween(Transform& transform, TweenKind kind, const glm::vec3& eulerDegrees, float duration) {
    return TransformTween(transform, kind, duration,
                          [&](TweenRecord& r) { r.rotationTo = Euler(eulerDegrees); });
}

// Exactly one branch survives for a supported type. Another type would leave no return at all,
// which the static_assert in To rules out.
template <class T>
constexpr TweenKind KindOf() {
    if constexpr (std::is_same_v<T, float>)
        return TweenKind::Float;
    if constexpr (std::is_same_v<T, int>)
        return TweenKind::Int;
    if constexpr (std::is_same_v<T, glm::vec3>)
        return TweenKind::Vector3;
    if constexpr (std::is_same_v<T, glm::vec4>)
        return TweenKind::Color;
}

}  // namespace

Sequence NewSequence(Scene& scene) {
    return SystemOf(scene).CreateSequence();
}

Tween Move(Transform& transform, const glm::vec3& to, float duration) {
    return VectorTween(transform, TweenKind::Position, to, duration);
}

Tween LocalMove(Transform& transform, const glm::vec3& to, float duration) {
    return VectorTween(transform, TweenKind::LocalPosition, to, duration);
}

Tween Rotate(Transform& transform, const glm::vec3& eulerDegrees, float duration) {
    return RotationTween(transform, TweenKind::Rotation, eulerDegrees, duration);
}

Tween LocalRotate(Transform& transform, const glm::vec3& eulerDegrees, float duration) {
    return RotationTween(transform, TweenKind::LocalRotation, eulerDegrees, duration);
}

Tween TurnBy(Transform& transform, float degrees, float duration) {
    // The angle stays a plain number instead of a rotation, so 720 is still two turns when the
    // tween runs.
    return TransformTween(transform, TweenKind::TurnBy, duration,
                          [&](TweenRecord& r) { r.degrees = degrees; });
}

Tween LookAt(Transform& transform, const glm::vec3& point, float duration, AxisConstraint constraint,
             const glm::vec3& up) {
    return TransformTween(transform, TweenKind::LookAt, duration, [&](TweenRecord& r) {
        // Here the field holds the world point itself, while PunchRotation keeps Euler degrees in
        // it; its meaning depends on the tween's kind.
        r.direction = point;
        r.constraint = constraint;
        r.up = up;
    });
}

Tween Scale(Transform& transform, const glm::vec3& to, float duration) {
    return VectorTween(transform, TweenKind::Scale, to, duration);
}

Tween Scale(Transform& transform, float to, float duration) {
    return VectorTween(transform, TweenKind::Scale, glm::vec3(to), duration);
}

Tween PunchRotation(Transform& transform, const glm::vec3& punchDegrees, float duration, int vibrato,
                    float elasticity) {
    return TransformTween(transform, TweenKind::PunchRotation, duration, [&](TweenRecord& r) {
        r.direction = punchDegrees;
        // Out-of-range arguments are pulled in, not rejected: a vibrato of -3 becomes 0, an
        // elasticity of 1.5 becomes 1.
        r.vibrato = std::max(0, vibrato);
        r.elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    });
}

// std::type_identity_t keeps the two functions out of type deduction, so lambdas can be passed and
// `end` alone picks T: 5 makes an int tween, 5.0f a float tween.
template <class T>
Tween To(Scene& scene, std::type_identity_t<std::function<T()>> getter,
         std::type_identity_t<std::function<void(T)>> setter, T end, float duration) {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, glm::vec3> ||
                      std::is_same_v<T, glm::vec4>,
                  "tweens of float, int, glm::vec3 and glm::vec4");
    // Checked before the system is touched, so a refused call leaves no tween behind.
    if (!getter || !setter)
        throw std::invalid_argument("Tweens::To: the getter and the setter must be set");
    // The functions are moved out of the parameters, so this lambda can fill one tween only; a
    // second run would find them emptied.
    return SystemOf(scene).Create(KindOf<T>(), duration, [&](TweenHot& h, TweenRecord& r) {
        if constexpr (std::is_same_v<T, float>) {
            // The setter sits in the hot line; the getter is read once, at the start.
            h.floatTo = end;
            h.setFloat = std::move(setter);
            // The accessor's setter stays null for floats, so a float tween must write through
            // setFloat. The return skips the shared accessor line below, which would move both
            // functions a second time.
            r.accessor = TweenAccessor<float>{std::move(getter), nullptr};
            return;
        } else if constexpr (std::is_same_v<T, int>) {
            // A double holds every 32-bit int exactly, whereas a float would turn 16777217 into
            // 16777216.
            r.scalarTo = static_cast<double>(end);
        } else if constexpr (std::is_same_v<T, glm::vec3>) {
            r.to = glm::vec4(end, 0.0f);
        } else {
            r.to = end;
        }
        r.accessor = TweenAccessor<T>{std::move(getter), std::move(setter)};
    });
}

// The template's body is visible only in this source file, so other sources can link just these
// instantiations. A new value type needs one here, plus a KindOf branch, a place in the
// static_assert and a goal branch in To.
template Tween To<float>(Scene&, std::function<float()>, std::function<void(float)>, float, float);
template Tween To<int>(Scene&, std::function<int()>, std::function<void(int)>, int, float);
template Tween To<glm::vec3>(Scene&, std::function<glm::vec3()>, std::function<void(glm::vec3)>, glm::vec3,
                             float);
template Tween To<glm::vec4>(Scene&, std::function<glm::vec4()>, std::function<void(glm::vec4)>, glm::vec4,
                             float);

Tween ColorAlpha(Scene& scene, std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter,
                 float endAlpha, float duration) {
    if (!getter || !setter)
        throw std::invalid_argument("Tweens::ColorAlpha: the getter and the setter must be set");
    return SystemOf(scene).Create(TweenKind::ColorAlpha, duration, [&](TweenHot&, TweenRecord& r) {
        // Only the alpha goal is stored, yet the accessor carries whole colours, because the other
        // three channels must be read afresh and written back with it.
        r.scalarTo = static_cast<double>(endAlpha);
        r.accessor = TweenAccessor<glm::vec4>{std::move(getter), std::move(setter)};
    });
}

}  // namespace Engine::Tweens
