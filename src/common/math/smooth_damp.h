#pragma once

namespace Common::Math {

/// Critically damped approach of `current` toward `target` over about `smoothTime` seconds,
/// advanced by `deltaTime` seconds; `velocity` (units per second) is carried between calls.
/// Never overshoots the target. A `deltaTime` of 0 or less changes nothing.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

/// `SmoothDamp` for angles in degrees: approaches along the shorter way round.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime);

/// The signed shortest difference from angle `a` to angle `b`, in degrees in (-180, 180].
float DeltaAngle(float a, float b);

}  // namespace Common::Math
