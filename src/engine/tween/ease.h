#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Engine {

/// Easing curves: linear and the in / out / in-out forms of the standard families.
/// `In` starts slowly, `Out` ends slowly, `InOut` does both. Back and elastic overshoot
/// (values outside 0..1 between the ends); every curve maps 0 to 0 and 1 to 1.
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Number of curves in `Ease` (for tables and loops).
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

/// The ease every tween starts with.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased progress for a linear progress `t`; `t` is clamped to [0, 1].
float EvaluateEase(Ease ease, float t);

/// The curve's name as written in authored data ("Linear", "OutQuad", "InOutBounce", ...).
std::string_view EaseName(Ease ease);

/// The curve of that name (exact, case-sensitive), or none.
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace Engine
