#pragma once

#include <cstdint>

namespace WindowedUI::Core {

/// Where a window is in its life; values as stored.
enum class WindowState : std::int32_t {
    Missing = 0,  ///< never opened since the window was created
    Opening = 1,  ///< open routine running, waiting for its open blockers
    Opened = 2,
    Closing = 3,  ///< close routine running, waiting for its close blockers
    Closed = 4,   ///< the window's object is inactive
};

/// What opening a window does to the windows already open.
enum class OpenMethod : std::int32_t {
    HideAll = 0,       ///< all of them are closed
    HidePrevious = 1,  ///< the most recently opened one is closed
    ShowOnTop = 2,     ///< none is closed
};

/// The stages at which an extension's hooks run (flags).
enum class ExtensionUsageMethod : std::int32_t {
    None = 0,
    BeforeInit = 1,
    AfterInit = 2,
    BeforeOpen = 4,
    AfterOpen = 8,
    BeforeClose = 16,
    AfterClose = 32,
};

constexpr ExtensionUsageMethod operator|(ExtensionUsageMethod a, ExtensionUsageMethod b) {
    return static_cast<ExtensionUsageMethod>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
/// True when every bit of `stage` is set in `usage`.
constexpr bool Contains(ExtensionUsageMethod usage, ExtensionUsageMethod stage) {
    return (static_cast<std::int32_t>(usage) & static_cast<std::int32_t>(stage)) ==
           static_cast<std::int32_t>(stage);
}

/// Stage flags of a window; kept for authored data, not read by the framework.
enum class WindowStagesFlags : std::int32_t { None = 0, Init = 1, Open = 2, Close = 4, Full = 7 };

}  // namespace WindowedUI::Core
