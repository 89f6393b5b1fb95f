/*
 * Builds small window trees from descriptions, drives them with simulated touches or direct
 * clicks, and checks window states, the open list and label text. The tests fill a root
 * description, build it into a scene, call Init, open windows if needed, then act. Two fixtures
 * bundle a scene with its root for tests that share a layout. Failure cases expect exceptions
 * while building, clicking or opening.
 */
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "window_fixture.h"
#include "windowed_ui/extensions/popup_extension.h"
#include "windowed_ui/extensions/transition_extension.h"
#include "windowed_ui/views/view_factories.h"

namespace {

using namespace WindowTest;
using Engine::UI::ElementDescription;
using WindowedUI::Core::RootDescription;
using WindowedUI::Core::WindowBuildContext;
using WindowedUI::Core::WindowDescription;
using WindowedUI::Views::WindoewReferenceMethod;

// A 200x100 button centred at (540+x, 960) on the reference screen.
ElementDescription ButtonElement(const char* name, float x) {
    // With x = 0 the button covers 440 to 640 by 910 to 1010, so a tap at (540, 960) lands in its
    // middle.
    ElementDescription e;
    e.name = name;
    e.position = {x, 0, 0};
    e.size = {200, 100};
    e.image = Engine::UI::ImageDescription{};
    e.button = Engine::UI::ButtonDescription{};
    return e;
}

ElementDescription LabelElement(const char* name) {
    ElementDescription e;
    e.name = name;
    e.text = Engine::UI::TextDescription{};
    return e;
}

// Both phases are queued for the same finger and point before a frame runs. The two frames let the
// click and the window change it starts take effect before the caller checks.
void Tap(Engine::Scene& scene, glm::vec2 at) {
    scene.input().QueueTouch(0, Engine::TouchPhase::Began, at);
    scene.input().QueueTouch(0, Engine::TouchPhase::Ended, at);
    scene.RunFrames(2, 0.02f);
}

// The view is given just a button name, so the window to close has to come from where the view is
// attached.
TEST(CloseWindowButton, ClickClosesItsOwnWindow) {
    Engine::Scene scene;
    RootDescription d;
    WindowDescription w;
    w.layout = WindowedUI::Core::StretchedWindowLayout("Pause");
    w.layout.children = {ButtonElement("Close", 0)};
    w.views = {WindowedUI::Views::CloseWindowButtonOn("Close")};
    d.windows.push_back(w);
    RootUI& root = WindowedUI::Core::BuildRootUI(scene, d);
    root.Init(false);
    root.OpenWindow("Pause", OpenMethod::ShowOnTop);
    Tap(scene, {540, 960});
    EXPECT_EQ(root.GetWindow("Pause")->CurrentState(), WindowState::Closed);
    EXPECT_TRUE(root.CurrentOpenedWindows().empty());
}

// Three windows; "Menu" holds buttons that open "Target".
struct OpenButtonScene {
    // Base and Menu are opened in that order, so the open list starts as Base, Menu, while Target
    // stays Missing until a click.
    explicit OpenButtonScene(OpenMethod method, WindoewReferenceMethod reference) {
        RootDescription d;
        for (const char* name : {"Base", "Menu", "Target"}) {
            WindowDescription w;
            w.layout = WindowedUI::Core::StretchedWindowLayout(name);
            // Wrapping in std::string compares characters; two bare char pointers would compare
            // addresses.
            if (std::string(name) == "Menu") {
                w.layout.children = {ButtonElement("Go", 0)};
                w.views = {WindowedUI::Views::OpenWindowButtonOn("Go", "Target", method, reference)};
            }
            d.windows.push_back(w);
        }
        root = &WindowedUI::Core::BuildRootUI(scene, d);
        root->Init(false);
        root->OpenWindow("Base", OpenMethod::ShowOnTop);
        root->OpenWindow("Menu", OpenMethod::ShowOnTop);
    }
    // Keeps the order of the open list, which matters because the tests compare whole vectors.
    std::vector<std::string> OpenNames() const {
        std::vector<std::string> out;
        for (auto& w : root->CurrentOpenedWindows())
            out.push_back(w->Name());
        return out;
    }
    Engine::Scene scene;
    RootUI* root = nullptr;
};

TEST(OpenWindowButton, OpensTargetWithItsMethodByReferenceOrByName) {
    struct Case {
        const char* name;
        OpenMethod method;
        WindoewReferenceMethod reference;
        std::vector<std::string> open;
    };
    // Starting from Base, Menu: HidePrevious replaces Menu with Target, HideAll leaves Target
    // alone, and ShowOnTop appends it.
    for (const Case& c :
         {Case{"hide_previous_by_reference",
               OpenMethod::HidePrevious,
               WindoewReferenceMethod::ByReference,
               {"Base", "Target"}},
          Case{"hide_all_by_name", OpenMethod::HideAll, WindoewReferenceMethod::ByName, {"Target"}},
          Case{"on_top_by_name",
               OpenMethod::ShowOnTop,
               WindoewReferenceMethod::ByName,
               {"Base", "Menu", "Target"}}}) {
        OpenButtonScene s(c.method, c.reference);
        Tap(s.scene, {540, 960});
        EXPECT_EQ(s.OpenNames(), c.open) << c.name;
        EXPECT_EQ(s.root->GetWindow("Target")->CurrentState(), WindowState::Opened) << c.name;
    }
}

// Both roots sit in one scene and have a window called Target. The second is the main UI, so a
// button that looked there instead of in its own window's root would open the wrong Target.
TEST(OpenWindowButton, UsesTheRootOfItsOwnWindow) {
    OpenButtonScene s(OpenMethod::ShowOnTop, WindoewReferenceMethod::ByName);
    RootDescription other;
    other.isMain = true;
    WindowDescription target;
    target.layout = WindowedUI::Core::StretchedWindowLayout("Target");
    other.windows.push_back(target);
    RootUI& main = WindowedUI::Core::BuildRootUI(s.scene, other);
    main.Init(false);
    ASSERT_EQ(RootUI::MainUI(), &main);
    auto* view = s.root->GetWindow("Menu")->GetView<WindowedUI::Views::OpenWindowButton>();
    ASSERT_NE(view, nullptr);
    view->_attachedButton->Click();
    EXPECT_EQ(s.root->GetWindow("Target")->CurrentState(), WindowState::Opened);
    EXPECT_EQ(main.GetWindow("Target")->CurrentState(), WindowState::Missing);
}

TEST(OpenWindowButton, UnknownReferenceMethodThrows) {
    OpenButtonScene s(OpenMethod::ShowOnTop, WindoewReferenceMethod::ByName);
    auto* view = s.root->GetWindow("Menu")->GetView<WindowedUI::Views::OpenWindowButton>();
    // Forces a value outside the known methods. The exception has to pass through Click to the
    // caller, and Target still being Missing shows that nothing was opened first.
    view->_referenceMethod = static_cast<WindoewReferenceMethod>(5);
    EXPECT_THROW(view->_attachedButton->Click(), std::out_of_range);
    EXPECT_EQ(s.root->GetWindow("Target")->CurrentState(), WindowState::Missing);
}

// Exposes the protected text operations; its override marks every text it is given.
class ShoutingTextView : public WindowedUI::Views::TextView {
  public:
    using TextView::SetText;

  protected:
    // The using-declaration keeps the numeric overloads visible, which declaring this one would
    // otherwise hide. The qualified call goes straight to the base; an unqualified one would call
    // this override again without end.
    void SetText(const std::string& text) override { TextView::SetText(text + "!"); }
};
class PlainTextView : public WindowedUI::Views::TextView {
  public:
    using TextView::SetText;
};
class CounterView : public WindowedUI::Views::FormatedTextView {
  public:
    using FormatedTextView::SetText;
};

// One label and one view per text class, tied together by element name. No window is opened: texts
// can be set once Init has run.
struct TextScene {
    TextScene() {
        RootDescription d;
        WindowDescription w;
        w.layout = WindowedUI::Core::StretchedWindowLayout("Hud");
        w.layout.children = {LabelElement("Plain"), LabelElement("Loud"), LabelElement("Count")};
        w.views = {WindowedUI::Views::TextViewOn<PlainTextView>("Plain"),
                   WindowedUI::Views::TextViewOn<ShoutingTextView>("Loud"),
                   WindowedUI::Views::TextViewOn<CounterView>("Count")};
        d.windows.push_back(w);
        root = &WindowedUI::Core::BuildRootUI(scene, d);
        root->Init(false);
    }
    // Reads the text component rather than asking the view, so it shows what reached the label.
    // The part must exist and carry a Text, as neither pointer is checked.
    std::string Label(const char* part) {
        return root->GetWindow("Hud")->GetObject(part)->GetComponent<Engine::UI::Text>()->text;
    }
    UIWindow& Hud() { return *root->GetWindow("Hud"); }
    Engine::Scene scene;
    RootUI* root = nullptr;
};

TEST(TextViews, NumbersAndStringsReachTheLabel) {
    TextScene s;
    auto* plain = s.Hud().GetView<PlainTextView>();
    plain->SetText(5);
    EXPECT_EQ(s.Label("Plain"), "5");
    plain->SetText(0.25f);
    EXPECT_EQ(s.Label("Plain"), "0.25");
    plain->SetText(-3.0f);
    EXPECT_EQ(s.Label("Plain"), "-3");
    // A subclass's override also applies to numbers.
    s.Hud().GetView<ShoutingTextView>()->SetText(7);
    EXPECT_EQ(s.Label("Loud"), "7!");
}

TEST(TextViews, FormattedViewWrapsPrefixAndSuffix) {
    TextScene s;
    auto* counter = s.Hud().GetView<CounterView>();
    counter->prefix = "x";
    counter->suffix = "!";
    counter->SetText("3");
    EXPECT_EQ(s.Label("Count"), "x3!");
    // The number takes the same path as a string: 12 becomes "12", then gains prefix and suffix.
    // The result also shows that the earlier "x3!" is replaced, not wrapped again.
    counter->SetText(12);
    EXPECT_EQ(s.Label("Count"), "x12!");
}

TEST(ViewAuthoring, MissingButtonOrLabelIsReported) {
    Engine::Scene scene;
    RootDescription d;
    WindowDescription w;
    w.layout = WindowedUI::Core::StretchedWindowLayout("Hud");
    w.layout.children = {LabelElement("Label")};
    // The element exists but has a text and no button. The error comes from BuildRootUI, before
    // Init or a click.
    w.views = {WindowedUI::Views::CloseWindowButtonOn("Label")};
    d.windows.push_back(w);
    EXPECT_THROW(WindowedUI::Core::BuildRootUI(scene, d), std::invalid_argument);
}

TEST(TransitionExtension, MissingOpenTransitionFailsTheOpen) {
    Engine::Scene scene;
    RootDescription d;
    WindowDescription w;
    w.layout = WindowedUI::Core::StretchedWindowLayout("Popup");
    // The transition extension gets usage flags but no open transition; the popup extension
    // follows it on the same window object.
    w.extensions = {[](const WindowBuildContext& c) -> WindowedUI::Core::WindowExtension& {
                        auto& e =
                            c.WindowObject().AddComponent<WindowedUI::Extensions::TransitionExtension>();
                        e.SetExtensionUsageMethod(WindowedUI::Extensions::TransitionExtension::kDefaultUsage);
                        return e;
                    },
                    [](const WindowBuildContext& c) -> WindowedUI::Core::WindowExtension& {
                        return c.WindowObject().AddComponent<WindowedUI::Extensions::PopupExtension>();
                    }};
    d.windows.push_back(w);
    RootUI& root = WindowedUI::Core::BuildRootUI(scene, d);
    root.Init(false);
    UIWindow& popup = *root.GetWindow("Popup");
    EXPECT_NE(popup.GetExtension<WindowedUI::Extensions::PopupExtension>(), nullptr);
    EXPECT_EQ(static_cast<int>(WindowedUI::Extensions::TransitionExtension::kDefaultUsage), 20);
    // The failure surfaces from OpenWindow itself. The next check accepts a state other than
    // Opened, leaving open how far the attempt got.
    EXPECT_THROW(root.OpenWindow(&popup, OpenMethod::ShowOnTop), std::logic_error);
    EXPECT_NE(popup.CurrentState(), WindowState::Opened);
}

}  // namespace
