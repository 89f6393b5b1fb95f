#pragma once

#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "windowed_ui/core/ui_window.h"
#include "windowed_ui/core/window_enums.h"
#include "windowed_ui/core/window_extension.h"

namespace WindowedUI::Core {

/// Owns a list of named windows and the list of those currently open, oldest first.
///
/// When created (its `Awake`): becomes `MainUI` if `isMain`, deactivates every window's
/// object if `disableWindowObjects`, and initialises itself if `autoInit`; an auto-initialised
/// root opens its default windows before its first frame (its `Start`). Set the authored
/// fields before the root wakes, that is inside `Scene::Build` or a prefab builder.
class RootUI : public Engine::Behaviour {
  public:
    // Authored.
    std::vector<Engine::Ref<UIWindow>> windows;
    bool isMain = false;
    bool disableWindowObjects = true;
    bool autoInit = false;

    /// The last created root with `isMain`, or null (also once it has been destroyed).
    static RootUI* MainUI();

    /// Initialises once: gathers every window's extensions, initialises the windows (and their
    /// views), and with `openDefaultWindows` runs the default-window pass. A second call logs
    /// the error "UI already initialized." and does nothing.
    void Init(bool openDefaultWindows);

    /// Opens the first window with this exact name; none: the error "Can't show window. It's null".
    void OpenWindow(std::string_view windowName, OpenMethod openMethod);
    /// Opens the window: ignored unless it is `Missing` or `Closed`; closes the open windows the
    /// method asks for (newest first), registers it as the newest open window and starts its
    /// open routine. A method outside the three values throws std::out_of_range naming
    /// "openMethod" before anything changes. `HidePrevious` with no open window closes nothing.
    void OpenWindow(UIWindow* uiWindow, OpenMethod openMethod);
    /// Closes the first window with this exact name; none: the error
    /// "Can't hide window <name>. It's not found".
    void CloseWindow(std::string_view windowName);
    /// Closes the window: warns when it is not registered open, then, unless it is `Closing`
    /// or `Closed`, unregisters it and starts its close routine.
    void CloseWindow(UIWindow* window);
    /// Closes every registered open window, newest first.
    void HideAll();

    /// The first window of `windows` whose name equals `windowName` exactly, or null.
    UIWindow* GetWindow(std::string_view windowName) const;
    /// The first gathered extension whose run-time type is exactly T, or null.
    template <class T>
    T* GetExtension() const {
        return UIWindow::FirstOfExactType<T>(extensions_);
    }
    /// Every gathered extension whose run-time type is exactly T, in gathered order.
    template <class T>
    std::vector<T*> GetExtensions() const {
        return UIWindow::AllOfExactType<T>(extensions_);
    }

    bool IsInitialized() const { return isInitialized_; }
    /// Windows registered as open, oldest first.
    const std::vector<Engine::Ref<UIWindow>>& CurrentOpenedWindows() const { return currentOpenedWindows_; }
    /// Every window's extensions, in window order then authored order (empty entries kept).
    const std::vector<Engine::Ref<WindowExtension>>& Extensions() const { return extensions_; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    void OpenDefaultWindows();
    void Unregister(UIWindow* window);

    std::vector<Engine::Ref<UIWindow>> currentOpenedWindows_;
    bool isInitialized_ = false;
    std::vector<Engine::Ref<WindowExtension>> extensions_;
};

}  // namespace WindowedUI::Core
