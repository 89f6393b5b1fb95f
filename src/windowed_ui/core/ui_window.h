#pragma once

#include <map>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/rect_transform.h"
#include "windowed_ui/core/window_enums.h"
#include "windowed_ui/core/window_extension.h"
#include "windowed_ui/core/window_view.h"

namespace WindowedUI::Core {

class IWindowBlocker;
class RootUI;
class Transition;

/// A named window: the component on the window's root object (which also carries its
/// rectangle); the window's name is its object's name.
///
/// Opening runs a routine: `BeforeOpen` hooks, state `Opening`, every view's `Open`, then a
/// wait while `OpenBlockers` holds anything (tested once per frame), state `Opened`,
/// `AfterOpen` hooks. Closing is the same with the close hooks and `CloseBlockers`, ending in
/// `Closed` with the window's object deactivated (which also ends a still-waiting open routine).
/// Without blockers both finish before the call that started them returns.
class UIWindow : public Engine::Behaviour {
  public:
    // Authored.
    std::vector<Engine::Ref<WindowView>> views;
    std::vector<Engine::Ref<WindowExtension>> extensions;
    bool showByDefault = false;

    bool ShowByDefault() const { return showByDefault; }
    const std::string& Name() const;
    /// The root that initialised the window, or null before that.
    RootUI* Root() const { return root_.Get(); }
    WindowState CurrentState() const { return currentState_; }
    /// Blockers holding the open routine; transitions add and remove themselves. Non-owning.
    std::vector<IWindowBlocker*>& OpenBlockers() { return openBlockers_; }
    /// Blockers holding the close routine. Non-owning.
    std::vector<IWindowBlocker*>& CloseBlockers() { return closeBlockers_; }
    /// The window's own object and its descendants by name (first found keeps a name).
    const std::map<std::string, Engine::Ref<Engine::UI::RectTransform>, std::less<>>& ChildObjects() const {
        return childObjects_;
    }
    WindowStagesFlags StagesFlags() const { return stagesFlags_; }
    void SetStagesFlags(WindowStagesFlags flags) { stagesFlags_ = flags; }
    const std::vector<Engine::Ref<WindowView>>& Views() const { return views; }
    const std::vector<Engine::Ref<WindowExtension>>& Extensions() const { return extensions; }

    /// Sets `StagesFlags` to `Full` and opens through the root. Throws std::logic_error when
    /// no root has initialised the window.
    void Open(OpenMethod openMethod);
    /// Closes through the root. Throws std::logic_error when no root has initialised the window.
    void Close();

    /// The first view whose run-time type is exactly T (a subclass does not match), or null.
    template <class T>
    T* GetView() const {
        return FirstOfExactType<T>(views);
    }
    /// The first extension whose run-time type is exactly T, or null.
    template <class T>
    T* GetExtension() const {
        return FirstOfExactType<T>(extensions);
    }
    /// Every extension whose run-time type is exactly T, in list order.
    template <class T>
    std::vector<T*> GetExtensions() const {
        return AllOfExactType<T>(extensions);
    }

    /// The part of the window with this name: the window itself for an empty name, a key of
    /// `ChildObjects`, or null after logging "Requesting object with name <name> which is not found".
    Engine::UI::RectTransform* GetObject(std::string_view objectName) const;

    /// Plays `transition` on this window.
    void PlayTransition(Transition& transition);

    template <class T, class U>
    static T* FirstOfExactType(const std::vector<Engine::Ref<U>>& list) {
        for (auto& r : list)
            if (U* p = r.Get(); p && typeid(*p) == typeid(T))
                return static_cast<T*>(p);
        return nullptr;
    }
    template <class T, class U>
    static std::vector<T*> AllOfExactType(const std::vector<Engine::Ref<U>>& list) {
        std::vector<T*> out;
        for (auto& r : list)
            if (U* p = r.Get(); p && typeid(*p) == typeid(T))
                out.push_back(static_cast<T*>(p));
        return out;
    }

  private:
    friend class RootUI;
    void Init(RootUI& root);
    void PerformOpen();
    void PerformClose();
    Engine::Routine OpenRoutine();
    Engine::Routine CloseRoutine();
    template <class Hook>
    void RunExtensions(ExtensionUsageMethod stage, Hook hook);

    Engine::Ref<RootUI> root_;
    WindowState currentState_ = WindowState::Missing;
    std::vector<IWindowBlocker*> openBlockers_;
    std::vector<IWindowBlocker*> closeBlockers_;
    std::map<std::string, Engine::Ref<Engine::UI::RectTransform>, std::less<>> childObjects_;
    WindowStagesFlags stagesFlags_ = WindowStagesFlags::Full;
    Engine::RoutineHandle openRoutine_;
    Engine::RoutineHandle closeRoutine_;
};

}  // namespace WindowedUI::Core
