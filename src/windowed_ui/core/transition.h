#pragma once

#include "windowed_ui/core/window_blocker.h"

namespace WindowedUI::Core {

class UIWindow;

/// A data asset that animates a window's parts when it opens or closes. Owned by the content
/// catalog (or whoever made it); windows and extensions refer to it without owning it.
class Transition : public IWindowBlocker {
  public:
    /// Length in seconds.
    virtual float Duration() const = 0;
    /// Starts the transition on `window`.
    virtual void Play(UIWindow& window) = 0;
};

}  // namespace WindowedUI::Core
