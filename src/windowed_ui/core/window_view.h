#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace WindowedUI::Core {

class UIWindow;

/// Base of every view: the behaviour of a part of a window's content (buttons, labels, the
/// joystick). The window calls `Init` once when its root initialises, then `Open` and `Close`
/// at each open and close; subclasses override the `On…` hooks.
class WindowView : public Engine::Behaviour {
  public:
    /// The window that initialised this view, or null before that.
    UIWindow* ParentWindow() const { return parentWindow_.Get(); }

  protected:
    WindowView() = default;

    /// Sets `ParentWindow` and calls `OnInit`. A subclass that overrides it should call the base.
    virtual void Init(UIWindow& window);
    virtual void OnInit() {}
    virtual void OnOpen() {}
    virtual void OnClose() {}

  private:
    friend class UIWindow;
    void Open() { OnOpen(); }
    void Close() { OnClose(); }

    Engine::Ref<UIWindow> parentWindow_;
};

}  // namespace WindowedUI::Core
