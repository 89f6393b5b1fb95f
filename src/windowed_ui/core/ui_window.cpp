/*
 * Runs a window's life: `Init` links its extensions and views to it and indexes its parts by name,
 * and two routines carry it through opening and closing. `Open` and `Close` only pass the request
 * to the root, which checks the state and calls back `PerformOpen` or `PerformClose`. The routines
 * share the window's state with the root's checks and wait on the blocker lists that others fill
 * and empty.
 */
#include "windowed_ui/core/ui_window.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "windowed_ui/core/root_ui.h"
#include "windowed_ui/core/transition.h"

namespace WindowedUI::Core {
namespace {

// Walks depth first and keeps the first object of each name. If child A holds an X and a later
// sibling of A is also called X, the X inside A is kept. A child without a rectangle gets no
// entry, but its own children are still visited.
void AddDescendants(Engine::GameObject& object,
                    std::map<std::string, Engine::Ref<Engine::UI::RectTransform>, std::less<>>& out) {
    for (auto& child : object.Children()) {
        if (auto* rect = child->GetComponent<Engine::UI::RectTransform>())
            out.try_emplace(child->Name(), rect);
        AddDescendants(*child, out);
    }
}

}  // namespace

void WindowView::Init(UIWindow& window) {
    parentWindow_ = &window;
    OnInit();
}

void WindowExtension::Init(UIWindow& window) {
    parentWindow_ = &window;
}

const std::string& UIWindow::Name() const {
    return gameObject().Name();
}

// Runs `hook` on the extensions whose flags include `stage`. With usage `BeforeOpen | AfterClose`,
// 4 | 32 = 36, stage `AfterOpen` gives 36 & 8 = 0 and is skipped, while `AfterClose` gives 32 and
// runs.
template <class Hook>
void UIWindow::RunExtensions(ExtensionUsageMethod stage, Hook hook) {
    // Over a copy: a hook may change the authored list.
    const std::vector<Engine::Ref<WindowExtension>> list = extensions;
    for (auto& r : list)
        if (WindowExtension* e = r.Get(); e && Contains(e->ExtensionUsageMethod(), stage))
            hook(*e);
}

void UIWindow::Init(RootUI& root) {
    root_ = &root;
    openBlockers_.clear();
    closeBlockers_.clear();
    // Every extension gets its parent window before the first hook runs, so hooks can reach one
    // another's window.
    for (auto& r : extensions)
        if (WindowExtension* e = r.Get())
            e->Init(*this);
    RunExtensions(ExtensionUsageMethod::BeforeInit, [](WindowExtension& e) { e.OnBeforeInit(); });

    // Built after the `BeforeInit` hooks, so parts they add are indexed, and before the views,
    // whose `OnInit` may call `GetObject`. The window goes in first, so no descendant can take its
    // name.
    childObjects_.clear();
    childObjects_.try_emplace(Name(), GetComponent<Engine::UI::RectTransform>());
    AddDescendants(gameObject(), childObjects_);

    const std::vector<Engine::Ref<WindowView>> list = views;
    for (auto& r : list)
        if (WindowView* v = r.Get())
            v->Init(*this);
    RunExtensions(ExtensionUsageMethod::AfterInit, [](WindowExtension& e) { e.OnAfterInit(); });
}

void UIWindow::Open(OpenMethod openMethod) {
    stagesFlags_ = WindowStagesFlags::Full;
    RootUI* root = root_.Get();
    if (!root)
        throw std::logic_error("Window \"" + Name() + "\" cannot open: no root UI has initialised it");
    root->OpenWindow(this, openMethod);
}

void UIWindow::Close() {
    RootUI* root = root_.Get();
    if (!root)
        throw std::logic_error("Window \"" + Name() + "\" cannot close: no root UI has initialised it");
    root->CloseWindow(this);
}

Engine::UI::RectTransform* UIWindow::GetObject(std::string_view objectName) const {
    const std::string_view key = objectName.empty() ? std::string_view(Name()) : objectName;
    auto it = childObjects_.find(key);
    if (it == childObjects_.end()) {
        Engine::Log::Error("Requesting object with name " + std::string(objectName) + " which is not found");
        return nullptr;
    }
    // Null, with nothing logged, if the part was indexed but its rectangle has since been
    // destroyed.
    return it->second.Get();
}

void UIWindow::PlayTransition(Transition& transition) {
    transition.Play(*this);
}

void UIWindow::PerformOpen() {
    // Activated before the routine starts, since an inactive object does not keep a waiting
    // routine alive.
    gameObject().SetActive(true);
    if (IsRoutineRunning(openRoutine_))
        StopRoutine(openRoutine_);
    openRoutine_ = StartRoutine(OpenRoutine());
}

void UIWindow::PerformClose() {
    if (IsRoutineRunning(closeRoutine_))
        StopRoutine(closeRoutine_);
    closeRoutine_ = StartRoutine(CloseRoutine());
}

Engine::Routine UIWindow::OpenRoutine() {
    // These hooks still see the previous state, `Missing` or `Closed`.
    RunExtensions(ExtensionUsageMethod::BeforeOpen, [](WindowExtension& e) { e.OnBeforeWindowOpened(); });
    currentState_ = WindowState::Opening;
    const std::vector<Engine::Ref<WindowView>> list = views;
    for (auto& r : list)
        if (WindowView* v = r.Get())
            v->Open();
    // A blocker has to be listed by the time the views' `Open` calls return; an empty list passes
    // straight through without costing a frame. An entry that is never removed keeps the window in
    // `Opening`.
    while (!openBlockers_.empty())
        co_await Engine::NextFrame{};
    currentState_ = WindowState::Opened;
    RunExtensions(ExtensionUsageMethod::AfterOpen, [](WindowExtension& e) { e.OnAfterWindowOpened(); });
}

Engine::Routine UIWindow::CloseRoutine() {
    RunExtensions(ExtensionUsageMethod::BeforeClose, [](WindowExtension& e) { e.OnBeforeWindowClosed(); });
    currentState_ = WindowState::Closing;
    const std::vector<Engine::Ref<WindowView>> list = views;
    for (auto& r : list)
        if (WindowView* v = r.Get())
            v->Close();
    while (!closeBlockers_.empty())
        co_await Engine::NextFrame{};
    // Set before the `AfterClose` hooks, so one of them may open the window again: `CanOpen`
    // accepts `Closed`. Nothing after the deactivation may wait, as that would leave the routine
    // suspended on an inactive object.
    currentState_ = WindowState::Closed;
    gameObject().SetActive(false);
    RunExtensions(ExtensionUsageMethod::AfterClose, [](WindowExtension& e) { e.OnAfterWindowClosed(); });
}

}  // namespace WindowedUI::Core
