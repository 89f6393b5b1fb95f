/*
 * Gives window tests a shared scene setup whose windows log their lifecycle. RecordedWindow
 * attaches a recording view and extension to a description, WindowScene builds a root from such
 * windows, and both recorders append to one journal, so it shows the order of hooks across
 * windows. Tests can hold an open or close by setting a blocker on the extension and later taking
 * it out with RemoveOne.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "windowed_ui/core/root_ui.h"
#include "windowed_ui/core/transition.h"
#include "windowed_ui/core/ui_window.h"
#include "windowed_ui/core/window_builder.h"

namespace WindowTest {

using WindowedUI::Core::ExtensionUsageMethod;
using WindowedUI::Core::OpenMethod;
using WindowedUI::Core::RootUI;
using WindowedUI::Core::UIWindow;
using WindowedUI::Core::WindowState;

using Journal = std::vector<std::string>;

// A blocker the tests add and remove by hand.
struct ManualBlocker : WindowedUI::Core::IWindowBlocker {};

// Writes every hook it receives into a journal as "<window>:<hook>"; with blockers set it
// registers them at the start of the open / close routine.
class RecordingExtension : public WindowedUI::Core::WindowExtension {
  public:
    using Usage = WindowedUI::Core::ExtensionUsageMethod;
    explicit RecordingExtension(Journal& journal, Usage usage = AllStages()) : journal_(journal) {
        _extensionUsageMethod = usage;
    }
    static Usage AllStages() { return static_cast<Usage>(63); }

    // Borrowed pointers; null means that no blocker is added. Set them before the open or close
    // they should hold, and keep the blockers alive while they are listed.
    ManualBlocker* openBlocker = nullptr;
    ManualBlocker* closeBlocker = nullptr;

  protected:
    void OnBeforeInit() override { Note("BeforeInit"); }
    void OnAfterInit() override { Note("AfterInit"); }
    void OnBeforeWindowOpened() override {
        Note("BeforeOpen");
        if (openBlocker)
            ParentWindow()->OpenBlockers().push_back(openBlocker);
    }
    void OnAfterWindowOpened() override { Note("AfterOpen"); }
    void OnBeforeWindowClosed() override {
        Note("BeforeClose");
        if (closeBlocker)
            ParentWindow()->CloseBlockers().push_back(closeBlocker);
    }
    void OnAfterWindowClosed() override { Note("AfterClose"); }

  private:
    // Produces entries such as "Menu:AfterOpen"; "?" stands in when a hook runs while the
    // extension has no parent window.
    void Note(const char* hook) {
        journal_.push_back((ParentWindow() ? ParentWindow()->Name() : std::string("?")) + ":" + hook);
    }
    Journal& journal_;
};

// The "View" after the colon tells its entries apart from the extension's in the same journal.
// Unlike the extension, it needs a parent window whenever a hook runs.
class RecordingView : public WindowedUI::Core::WindowView {
  public:
    explicit RecordingView(Journal& journal) : journal_(journal) {}

  protected:
    void OnInit() override { journal_.push_back(ParentWindow()->Name() + ":ViewInit"); }
    void OnOpen() override { journal_.push_back(ParentWindow()->Name() + ":ViewOpen"); }
    void OnClose() override { journal_.push_back(ParentWindow()->Name() + ":ViewClose"); }

  private:
    Journal& journal_;
};

// Removes the first match and leaves later duplicates: taking a from {a, b, a} gives {b, a}. An
// absent blocker changes nothing. Returning right after the erase matters because erase
// invalidates the iterator.
inline void RemoveOne(std::vector<WindowedUI::Core::IWindowBlocker*>& list,
                      WindowedUI::Core::IWindowBlocker* b) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if (*it == b) {
            list.erase(it);
            return;
        }
}

// A window description with a recording view and extension.
inline WindowedUI::Core::WindowDescription RecordedWindow(const std::string& name, Journal& journal,
                                                          bool showByDefault = false) {
    WindowedUI::Core::WindowDescription d;
    d.layout = WindowedUI::Core::StretchedWindowLayout(name);
    d.showByDefault = showByDefault;
    // The factories run when the window is built, not here, and capture the caller's journal by
    // reference, so it must outlive them and still exist when a hook writes.
    d.views.push_back(
        [&journal](const WindowedUI::Core::WindowBuildContext& c) -> WindowedUI::Core::WindowView& {
            return c.WindowObject().AddComponent<RecordingView>(journal);
        });
    d.extensions.push_back(
        [&journal](const WindowedUI::Core::WindowBuildContext& c) -> WindowedUI::Core::WindowExtension& {
            return c.WindowObject().AddComponent<RecordingExtension>(journal);
        });
    return d;
}

// A scene with one root UI of recorded windows, initialised without default windows.
struct WindowScene {
    // Passing false for init lets a test call Init itself.
    explicit WindowScene(std::vector<std::string> names, bool init = true) {
        WindowedUI::Core::RootDescription d;
        d.isMain = true;
        for (auto& n : names)
            d.windows.push_back(RecordedWindow(n, journal));
        root = &WindowedUI::Core::BuildRootUI(scene, d);
        if (init)
            root->Init(false);
        // Drops entries written during setup, so a test's expected journal starts at its own first
        // action.
        journal.clear();
    }
    UIWindow& W(const std::string& name) { return *root->GetWindow(name); }
    RecordingExtension& Ext(const std::string& name) { return *W(name).GetExtension<RecordingExtension>(); }
    std::vector<std::string> OpenNames() const {
        std::vector<std::string> out;
        // An empty entry becomes "<gone>", so the other names keep their positions.
        for (auto& w : root->CurrentOpenedWindows())
            out.push_back(w ? w->Name() : "<gone>");
        return out;
    }
    void Step(int frames = 1) { scene.RunFrames(frames, 0.02f); }

    Engine::Scene scene;
    Journal journal;
    RootUI* root = nullptr;
};

}  // namespace WindowTest
