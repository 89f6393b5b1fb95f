#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "windowed_ui/core/window_enums.h"

namespace WindowedUI::Core {

class UIWindow;

/// Base of every add-on that hooks into a window's stages. A hook runs only for the stages
/// whose flags are set in the usage value (see `UIWindow` for when each one runs).
///
/// The accessor `ExtensionUsageMethod()` hides the enumeration's name inside subclasses:
/// write the type there as `Core::ExtensionUsageMethod`.
class WindowExtension : public Engine::Behaviour {
  public:
    /// Stages whose hooks run; 0 (no hooks) until authored.
    Core::ExtensionUsageMethod ExtensionUsageMethod() const { return _extensionUsageMethod; }
    /// Authoring: sets the stages whose hooks run.
    void SetExtensionUsageMethod(Core::ExtensionUsageMethod usage) { _extensionUsageMethod = usage; }
    UIWindow* ParentWindow() const { return parentWindow_.Get(); }

  protected:
    WindowExtension() = default;

    virtual void OnBeforeInit() {}
    virtual void OnAfterInit() {}
    virtual void OnBeforeWindowOpened() {}
    virtual void OnAfterWindowOpened() {}
    virtual void OnBeforeWindowClosed() {}
    virtual void OnAfterWindowClosed() {}

    Core::ExtensionUsageMethod _extensionUsageMethod = Core::ExtensionUsageMethod::None;

  private:
    friend class UIWindow;
    void Init(UIWindow& window);

    Engine::Ref<UIWindow> parentWindow_;
};

}  // namespace WindowedUI::Core
