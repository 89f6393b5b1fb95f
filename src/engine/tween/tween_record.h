#pragma once

// The pooled state of one tween or sequence. Internal to the tween module: other code holds
// `Tween` handles and never sees records.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <variant>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"

namespace Engine {

class Transform;

enum class TweenKind : std::uint8_t {
    Float,
    Int,
    Vector3,
    Color,
    ColorAlpha,
    Position,
    LocalPosition,
    Rotation,
    LocalRotation,
    TurnBy,
    LookAt,
    Scale,
    PunchRotation,
    Sequence,
};

enum class TweenState : std::uint8_t { Free, Playing, Completed, Killed };

inline constexpr std::uint32_t kNoTween = std::numeric_limits<std::uint32_t>::max();

template <class T>
struct TweenAccessor {
    std::function<T()> get;
    std::function<void(T)> set;
};

/// A step of a sequence: a nested tween (`tween` set) or a callback, at `time` seconds.
struct SequenceStep {
    double time = 0.0;
    std::uint32_t tween = kNoTween;
    std::function<void()> callback;
    bool done = false;
};

/// The part of a record the per-frame walk reads, one cache line: the state, the clock and,
/// for float tweens (the common case of many simultaneous tweens), all it needs to step.
struct alignas(64) TweenHot {
    std::function<void(float)> setFloat;  // float tweens: the setter
    double elapsed = 0.0;                 // seconds played
    float floatFrom = 0.0f, floatTo = 0.0f;
    float duration = 0.0f;  // seconds
    float inverseDuration = 0.0f;
    TweenState state = TweenState::Free;
    TweenKind kind = TweenKind::Float;
    Ease ease = kDefaultEase;
    bool started = false;  // start values read / first step made
    bool hasTarget = false;
};

static_assert(sizeof(TweenHot) == 64, "the hot part of a record is one cache line");

/// The rest of a record: identity, callbacks, target and the values of the other kinds.
struct TweenRecord {
    std::uint32_t generation = 0;
    bool nested = false;      // owned by a sequence, stepped by it
    bool completing = false;  // inside Kill(true)
    std::shared_ptr<const Object*> target;
    std::vector<std::function<void()>> onComplete;

    // Values. Scalars in double so int tweens keep every integer exact.
    double scalarFrom = 0.0, scalarTo = 0.0;
    glm::vec4 from{0.0f}, to{0.0f};
    glm::quat rotationFrom{1, 0, 0, 0}, rotationTo{1, 0, 0, 0};
    glm::vec3 direction{0.0f};  // punch degrees, look-at point
    glm::vec3 up{0, 1, 0};
    float degrees = 0.0f;  // turn angle
    int vibrato = 10;
    float elasticity = 1.0f;
    AxisConstraint constraint = AxisConstraint::None;
    Transform* transform = nullptr;  // valid while the target lives
    std::variant<std::monostate, TweenAccessor<float>, TweenAccessor<int>, TweenAccessor<glm::vec3>,
                 TweenAccessor<glm::vec4>>
        accessor;

    // Sequences.
    std::vector<SequenceStep> steps;  // sorted by time, placement order kept for equal times
    double lastTweenTime = 0.0;       // start of the tween placed last (for Join)

    bool TargetReleased() const { return !(target && *target); }
};

}  // namespace Engine
