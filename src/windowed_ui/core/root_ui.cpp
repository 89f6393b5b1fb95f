/*
 * Tracks which windows of a set are open, while each window runs its own opening and closing.
 * `Awake` and `Start`, or an explicit `Init`, prepare the windows and gather their extensions.
 * Requests by name resolve to a pointer and join the requests by pointer, which check the window's
 * state, update the open list and start the window's routine. That routine can run hooks that call
 * back into the root before it returns, so loops that close windows walk copies of the list.
 */
#include "windowed_ui/core/root_ui.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "windowed_ui/core/window_state_extension.h"

namespace WindowedUI::Core {
namespace {

// The main root, as the one piece of shared state the window framework has. A weak handle,
// so it reads null once that root is destroyed instead of dangling.
Engine::Ref<RootUI>& MainRoot() {
    static Engine::Ref<RootUI> root;
    return root;
}

}  // namespace

RootUI* RootUI::MainUI() {
    return MainRoot().Get();
}

void RootUI::Awake() {
    // Set before `Init`, whose extension hooks may already look this root up through `MainUI`.
    if (isMain)
        MainRoot() = this;
    if (disableWindowObjects)
        for (auto& r : windows)
            if (UIWindow* w = r.Get())
                w->gameObject().SetActive(false);
    if (autoInit)
        Init(false);
}

void RootUI::Start() {
    if (autoInit)
        OpenDefaultWindows();
}

void RootUI::Init(bool openDefaultWindows) {
    if (isInitialized_) {
        Engine::Log::Error("UI already initialized.");
        return;
    }
    // Set before the windows initialise, so a hook that calls `Init` again is turned away by the
    // check above.
    isInitialized_ = true;
    currentOpenedWindows_.clear();
    extensions_.clear();
    for (auto& r : windows) {
        UIWindow* w = r.Get();
        if (!w)
            continue;
        // Copied before the window's own `Init`, so entries its hooks add to the window are not
        // gathered here.
        extensions_.insert(extensions_.end(), w->extensions.begin(), w->extensions.end());
        w->Init(*this);
    }
    if (openDefaultWindows)
        OpenDefaultWindows();
}

void RootUI::OpenDefaultWindows() {
    const std::vector<Engine::Ref<UIWindow>> list = windows;
    for (auto& r : list) {
        UIWindow* w = r.Get();
        if (!w)
            continue;
        // Windows pile up in list order: with fresh windows A, B, C, of which A and C show by
        // default, the open list becomes A, C. B's object is switched off even if
        // `disableWindowObjects` is false.
        if (w->ShowByDefault())
            OpenWindow(w, OpenMethod::ShowOnTop);
        else
            w->gameObject().SetActive(false);
    }
}

// A window that is not listed is ignored; `CloseWindow` needs this, as it only warns about such a
// window and carries on.
void RootUI::Unregister(UIWindow* window) {
    auto it = std::find(currentOpenedWindows_.begin(), currentOpenedWindows_.end(), window);
    if (it != currentOpenedWindows_.end())
        currentOpenedWindows_.erase(it);
}

void RootUI::OpenWindow(std::string_view windowName, OpenMethod openMethod) {
    OpenWindow(GetWindow(windowName), openMethod);
}

void RootUI::OpenWindow(UIWindow* uiWindow, OpenMethod openMethod) {
    if (!uiWindow) {
        Engine::Log::Error("Can't show window. It's null");
        return;
    }
    // Tested before the switch, so a refused request closes no other window.
    if (!WindowStateExtension::CanOpen(uiWindow->CurrentState()))
        return;
    switch (openMethod) {
        case OpenMethod::HideAll: {
            const std::vector<Engine::Ref<UIWindow>> open = currentOpenedWindows_;
            for (auto it = open.rbegin(); it != open.rend(); ++it) {
                if (UIWindow* w = it->Get())
                    w->PerformClose();
                Unregister(it->Get());
            }
            // Entries whose window is gone are dropped too.
            std::erase_if(currentOpenedWindows_, [](const Engine::Ref<UIWindow>& r) { return r.IsEmpty(); });
            break;
        }
        case OpenMethod::HidePrevious:
            if (!currentOpenedWindows_.empty()) {
                const Engine::Ref<UIWindow> newest = currentOpenedWindows_.back();
                if (UIWindow* w = newest.Get())
                    w->PerformClose();
                // A close hook may have changed the list, so the entry is looked up again from the
                // back. If the list was A, B and a hook added C, `it` stands on B in A, B, C;
                // `base()` of a reverse iterator lies one element further on, hence the
                // `std::next` to erase B and not C.
                auto it = std::find(currentOpenedWindows_.rbegin(), currentOpenedWindows_.rend(), newest);
                if (it != currentOpenedWindows_.rend())
                    currentOpenedWindows_.erase(std::next(it).base());
            }
            break;
        case OpenMethod::ShowOnTop:
            break;
        default:
            throw std::out_of_range("Argument out of range: openMethod = " +
                                    std::to_string(static_cast<int>(openMethod)));
    }
    // Registered before the routine starts: without blockers it finishes inside `PerformOpen`, and
    // an `AfterOpen` hook that closes the window must find the entry to remove.
    currentOpenedWindows_.push_back(uiWindow);
    uiWindow->PerformOpen();
}

void RootUI::CloseWindow(std::string_view windowName) {
    UIWindow* w = GetWindow(windowName);
    if (!w) {
        Engine::Log::Error("Can't hide window " + std::string(windowName) + ". It's not found");
        return;
    }
    CloseWindow(w);
}

void RootUI::CloseWindow(UIWindow* window) {
    if (!window) {
        Engine::Log::Error("Can't hide window. It's null");
        return;
    }
    if (std::find(currentOpenedWindows_.begin(), currentOpenedWindows_.end(), window) ==
        currentOpenedWindows_.end())
        Engine::Log::Warning("Can't properly hide window " + window->Name() + ". It's not registered opened");
    if (!WindowStateExtension::CanClose(window->CurrentState()))
        return;
    // Comes before `PerformClose`, because an `AfterClose` hook may reopen the window within that
    // call; unregistering afterwards would erase the new entry.
    Unregister(window);
    window->PerformClose();
}

void RootUI::HideAll() {
    // `CloseWindow` erases from the member list, which would invalidate iterators into it.
    const std::vector<Engine::Ref<UIWindow>> open = currentOpenedWindows_;
    for (auto it = open.rbegin(); it != open.rend(); ++it)
        if (UIWindow* w = it->Get())
            CloseWindow(w);
}

UIWindow* RootUI::GetWindow(std::string_view windowName) const {
    for (auto& r : windows)
        if (UIWindow* w = r.Get(); w && w->Name() == windowName)
            return w;
    return nullptr;
}

}  // namespace WindowedUI::Core
