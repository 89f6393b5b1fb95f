#pragma once

#include "windowed_ui/core/transition.h"
#include "windowed_ui/core/window_extension.h"

namespace WindowedUI::Extensions {

/// Plays a transition when its window starts to open and another when it starts to close.
/// Its usage is 0 until authored; `kDefaultUsage` (before open | before close) is the usual one.
class TransitionExtension : public Core::WindowExtension {
  public:
    static constexpr Core::ExtensionUsageMethod kDefaultUsage =
        Core::ExtensionUsageMethod::BeforeOpen | Core::ExtensionUsageMethod::BeforeClose;

    Core::Transition* openTransition = nullptr;   ///< non-owning (a data asset)
    Core::Transition* closeTransition = nullptr;  ///< non-owning (a data asset)

  protected:
    /// Plays `openTransition`; throws std::logic_error naming the window when there is none.
    void OnBeforeWindowOpened() override;
    /// Plays `closeTransition`; throws std::logic_error naming the window when there is none.
    void OnBeforeWindowClosed() override;
};

}  // namespace WindowedUI::Extensions
