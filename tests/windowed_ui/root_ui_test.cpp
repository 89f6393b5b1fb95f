/*
 * Drives windows through their life under a RootUI and checks states, hook order, the list of open
 * windows and the logged messages. Most tests build a WindowScene, call the root or a window, step
 * frames where a blocker delays a change, and compare the journal. Recorded extensions and views
 * write entries such as "A:BeforeOpen" to that journal, so its order shows the order of the calls.
 * Tests clear it after the setup when only the later entries matter.
 */
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "window_fixture.h"
#include "windowed_ui/core/window_state_extension.h"

namespace {

using namespace WindowTest;
using ::testing::ElementsAre;
using WindowedUI::Core::WindowStateExtension;

// A window that was never opened may still be closed, while one in Closing accepts neither request
// until it reaches Closed. Opening and Opened differ from Missing only in refusing another open.
TEST(WindowStateExtension, TableOfStates) {
    struct Case {
        WindowState state;
        bool canOpen, canClose;
    };
    for (const Case c : {Case{WindowState::Missing, true, true}, Case{WindowState::Opening, false, true},
                         Case{WindowState::Opened, false, true}, Case{WindowState::Closing, false, false},
                         Case{WindowState::Closed, true, false}}) {
        // The state's number is streamed so that a failure tells which row broke.
        EXPECT_EQ(WindowStateExtension::CanOpen(c.state), c.canOpen) << static_cast<int>(c.state);
        EXPECT_EQ(WindowStateExtension::CanClose(c.state), c.canClose) << static_cast<int>(c.state);
    }
    // A value outside the enum must throw instead of counting as "not allowed". The explicit try
    // block is there to check that the message names the parameter; FAIL() catches the case where
    // nothing is thrown.
    try {
        WindowStateExtension::CanOpen(static_cast<WindowState>(9));
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("currentState"));
    }
    EXPECT_THROW(WindowStateExtension::CanClose(static_cast<WindowState>(-1)), std::out_of_range);
}

TEST(RootInit, InitialisesWindowsInStageOrder) {
    WindowScene s({"A", "B"}, /*init=*/false);
    EXPECT_FALSE(s.W("A").gameObject().ActiveSelf());  // deactivated when the root was created
    s.root->Init(false);
    EXPECT_THAT(s.journal, ElementsAre("A:BeforeInit", "A:ViewInit", "A:AfterInit", "B:BeforeInit",
                                       "B:ViewInit", "B:AfterInit"));
    EXPECT_EQ(s.W("A").Root(), s.root);
    EXPECT_EQ(s.W("A").CurrentState(), WindowState::Missing);
    EXPECT_EQ(RootUI::MainUI(), s.root);
    // One extension per window, gathered from both windows during Init.
    EXPECT_EQ(s.root->Extensions().size(), 2u);
}

TEST(RootInit, SecondInitLogsAndChangesNothing) {
    WindowedUI::Core::RootDescription d;
    // Declared before the scene, so it is destroyed after the components that write to it.
    Journal journal;
    // BuildRootUI then runs the initialisation itself, which makes the Init call further down the
    // second one.
    d.autoInit = true;
    d.windows.push_back(RecordedWindow("Home", journal, /*showByDefault=*/true));
    d.windows.push_back(RecordedWindow("Other", journal));
    Engine::Scene scene;
    RootUI& root = WindowedUI::Core::BuildRootUI(scene, d);
    EXPECT_TRUE(root.IsInitialized());
    // Default windows open one step later, before the root's first frame.
    EXPECT_EQ(root.GetWindow("Home")->CurrentState(), WindowState::Missing);
    // Drops the entries of the first initialisation; whatever appears from here on would come from
    // the repeated call.
    journal.clear();
    {
        Engine::LogCapture log;
        root.Init(true);
        EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "UI already initialized."));
    }
    EXPECT_TRUE(journal.empty());
    // A single frame is enough for the deferred opening of "Home". "Other" is not shown by default
    // and stays inactive.
    scene.Frame(0.02f);
    EXPECT_EQ(root.GetWindow("Home")->CurrentState(), WindowState::Opened);
    EXPECT_TRUE(root.GetWindow("Home")->gameObject().ActiveSelf());
    EXPECT_FALSE(root.GetWindow("Other")->gameObject().ActiveSelf());
    EXPECT_EQ(root.CurrentOpenedWindows().size(), 1u);
}

TEST(OpenWindow, WithoutBlockersOpensAtOnceWithHooksInOrder) {
    WindowScene s({"A"});
    s.root->OpenWindow("A", OpenMethod::ShowOnTop);
    EXPECT_EQ(s.W("A").CurrentState(), WindowState::Opened);
    EXPECT_TRUE(s.W("A").gameObject().ActiveInHierarchy());
    EXPECT_THAT(s.OpenNames(), ElementsAre("A"));
    EXPECT_THAT(s.journal, ElementsAre("A:BeforeOpen", "A:ViewOpen", "A:AfterOpen"));
    // Opening again is ignored silently.
    s.journal.clear();
    Engine::LogCapture log;
    // HideAll makes this a stricter check than ShowOnTop: if the method were applied before the
    // state is tested, "A" would close itself and leave close entries in the journal.
    s.root->OpenWindow("A", OpenMethod::HideAll);
    EXPECT_TRUE(s.journal.empty());
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST(OpenWindow, BlockerHoldsOpeningUntilTheFrameAfterItsRelease) {
    WindowScene s({"A"});
    ManualBlocker blocker;
    // The recording extension puts this blocker into the window's open blockers while the window
    // opens, so the opening cannot finish until the test takes it out.
    s.Ext("A").openBlocker = &blocker;
    s.W("A").Open(OpenMethod::ShowOnTop);
    EXPECT_EQ(s.W("A").CurrentState(), WindowState::Opening);
    // AfterOpen is absent because it belongs to the end of the opening, which the blocker holds
    // back.
    EXPECT_THAT(s.journal, ElementsAre("A:BeforeOpen", "A:ViewOpen"));
    s.Step(15);  // 0.3 s
    EXPECT_EQ(s.W("A").CurrentState(), WindowState::Opening);
    // Emptying the list changes no state by itself. The waiting routine notices it on its next
    // step, hence the unchanged state on the next line.
    RemoveOne(s.W("A").OpenBlockers(), &blocker);
    EXPECT_EQ(s.W("A").CurrentState(), WindowState::Opening);
    s.Step();
    EXPECT_EQ(s.W("A").CurrentState(), WindowState::Opened);
    EXPECT_THAT(s.journal, ElementsAre("A:BeforeOpen", "A:ViewOpen", "A:AfterOpen"));
}

TEST(OpenWindow, NullOrUnknownWindowIsReported) {
    WindowScene s({"A"});
    Engine::LogCapture log;
    s.root->OpenWindow(static_cast<UIWindow*>(nullptr), OpenMethod::ShowOnTop);
    // The failed lookup ends in the same null report as the call above, so the two messages are
    // identical.
    s.root->OpenWindow("a", OpenMethod::ShowOnTop);  // names match exactly
    EXPECT_EQ(log.Messages(Engine::LogLevel::Error),
              (std::vector<std::string>{"Can't show window. It's null", "Can't show window. It's null"}));
    EXPECT_TRUE(s.OpenNames().empty());
}

TEST(OpenWindow, InvalidMethodThrowsBeforeClosingAnything) {
    WindowScene s({"A", "B"});
    s.root->OpenWindow("A", OpenMethod::ShowOnTop);
    try {
        // The value 3 matches no open method. "A" still being open afterwards shows that the
        // method is checked before any window is closed.
        s.root->OpenWindow("B", static_cast<OpenMethod>(3));
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("openMethod"));
    }
    EXPECT_EQ(s.W("A").CurrentState(), WindowState::Opened);
    EXPECT_EQ(s.W("B").CurrentState(), WindowState::Missing);
    EXPECT_THAT(s.OpenNames(), ElementsAre("A"));
}

TEST(OpenMethods, HideAllClosesNewestFirst) {
    WindowScene s({"A", "B", "C", "D"});
    for (const char* n : {"A", "B", "C"})
        s.root->OpenWindow(n, OpenMethod::ShowOnTop);
    s.journal.clear();
    s.root->OpenWindow("D", OpenMethod::HideAll);
    std::vector<std::string> closes;
    // The journal also holds the other close stages and the opening of "D", so only the first
    // close hook of each window is picked out to compare the order.
    for (auto& j : s.journal)
        if (j.ends_with(":BeforeClose"))
            closes.push_back(j);
    EXPECT_THAT(closes, ElementsAre("C:BeforeClose", "B:BeforeClose", "A:BeforeClose"));
    EXPECT_THAT(s.OpenNames(), ElementsAre("D"));
    for (const char* n : {"A", "B", "C"}) {
        EXPECT_EQ(s.W(n).CurrentState(), WindowState::Closed) << n;
        EXPECT_FALSE(s.W(n).gameObject().ActiveSelf()) << n;
    }
}

TEST(OpenMethods, HidePreviousClosesOnlyTheNewest) {
    WindowScene s({"A", "B", "C"});
    s.root->OpenWindow("A", OpenMethod::ShowOnTop);
    s.root->OpenWindow("B", OpenMethod::ShowOnTop);
    // The open list goes from A, B to A when the newest entry closes, and then to A, C. "A" is not
    // touched although it is also open.
    s.root->OpenWindow("C", OpenMethod::HidePrevious);
    EXPECT_THAT(s.OpenNames(), ElementsAre("A", "C"));
    EXPECT_EQ(s.W("A").CurrentState(), WindowState::Opened);
    EXPECT_EQ(s.W("B").CurrentState(), WindowState::Closed);
}

TEST(OpenMethods, HidePreviousWithNothingOpenJustOpens) {
    WindowScene s({"A"});
    // With an empty list there is no newest window to close, and the call must not fail on that.
    s.root->OpenWindow("A", OpenMethod::HidePrevious);
    EXPECT_THAT(s.OpenNames(), ElementsAre("A"));
    EXPECT_EQ(s.W("A").CurrentState(), WindowState::Opened);
}

TEST(CloseWindow, ClosingWindowCannotBeReopened) {
    WindowScene s({"A"});
    ManualBlocker blocker;
    s.Ext("A").closeBlocker = &blocker;
    s.root->OpenWindow("A", OpenMethod::ShowOnTop);
    s.root->CloseWindow("A");
    EXPECT_EQ(s.W("A").CurrentState(), WindowState::Closing);
    EXPECT_TRUE(s.W("A").gameObject().ActiveSelf());  // not deactivated while closing
    {
        Engine::LogCapture log;
        s.root->OpenWindow("A", OpenMethod::ShowOnTop);
        EXPECT_EQ(log.Entries().size(), 0u);
    }
    // The window leaves the open list as soon as closing starts, not when it reaches Closed.
    EXPECT_TRUE(s.OpenNames().empty());
    s.Step(3);
    RemoveOne(s.W("A").CloseBlockers(), &blocker);
    // The close routine needs frames after the release to see the empty list and deactivate the
    // object.
    s.Step(2);
    EXPECT_EQ(s.W("A").CurrentState(), WindowState::Closed);
    EXPECT_FALSE(s.W("A").gameObject().ActiveSelf());
    // Once closed it opens again.
    s.root->OpenWindow("A", OpenMethod::ShowOnTop);
    EXPECT_EQ(s.W("A").CurrentState(), WindowState::Opened);
    EXPECT_TRUE(s.W("A").gameObject().ActiveSelf());
}

// Closing a window that is still opening leaves two routines waiting, each on its own blockers.
// Whichever list empties first decides the path, but both paths must end in Closed with the object
// inactive.
TEST(CloseWindow, RacingOpenAndCloseRoutines) {
    struct Case {
        const char* name;
        bool openClearsFirst;
        bool passesOpened;
    };
    for (const Case c :
         {Case{"open_blockers_clear_first", true, true}, Case{"close_blockers_clear_first", false, false}}) {
        WindowScene s({"A"});
        ManualBlocker openBlocker, closeBlocker;
        s.Ext("A").openBlocker = &openBlocker;
        s.Ext("A").closeBlocker = &closeBlocker;
        s.root->OpenWindow("A", OpenMethod::ShowOnTop);
        // The open blocker is still held, so these frames leave the window in Opening when the
        // close request arrives.
        s.Step(2);
        s.root->CloseWindow("A");
        EXPECT_EQ(s.W("A").CurrentState(), WindowState::Closing) << c.name;
        EXPECT_THAT(s.journal, ::testing::Contains("A:ViewClose")) << c.name;
        if (c.openClearsFirst) {
            RemoveOne(s.W("A").OpenBlockers(), &openBlocker);
            // The open routine completes although closing has begun, so the state goes from
            // Closing to Opened for a while. The close routine keeps waiting and still brings it
            // to Closed later.
            s.Step(2);
            EXPECT_EQ(s.W("A").CurrentState(), WindowState::Opened) << c.name;
            RemoveOne(s.W("A").CloseBlockers(), &closeBlocker);
        } else {
            // Here closing finishes first. Releasing the open blocker afterwards must neither
            // bring the window back nor run AfterOpen.
            RemoveOne(s.W("A").CloseBlockers(), &closeBlocker);
            s.Step(2);
            RemoveOne(s.W("A").OpenBlockers(), &openBlocker);
        }
        s.Step(3);
        EXPECT_EQ(s.W("A").CurrentState(), WindowState::Closed) << c.name;
        EXPECT_FALSE(s.W("A").gameObject().ActiveSelf()) << c.name;
        // The final state is the same in both cases, so the journal is what shows whether the
        // opening was completed on the way.
        const bool afterOpen =
            std::find(s.journal.begin(), s.journal.end(), "A:AfterOpen") != s.journal.end();
        EXPECT_EQ(afterOpen, c.passesOpened) << c.name;
    }
}

TEST(CloseWindow, NeverOpenedWindowWarnsThenCloses) {
    WindowScene s({"A"});
    Engine::LogCapture log;
    // The window is not in the open list, which causes the warning, but its state is Missing, from
    // which closing is allowed, so all close hooks still run.
    s.root->CloseWindow(&s.W("A"));
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Warning, "Can't properly hide window A. It's not registered opened"));
    EXPECT_EQ(s.W("A").CurrentState(), WindowState::Closed);
    EXPECT_THAT(s.journal, ElementsAre("A:BeforeClose", "A:ViewClose", "A:AfterClose"));
    // Closing it again: the warning again, nothing else.
    s.journal.clear();
    // Removes the first warning so that the count below covers the second call alone. The state is
    // now Closed, which refuses another close, so no hook runs.
    log.Clear();
    s.root->CloseWindow(&s.W("A"));
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(s.journal.empty());
}

TEST(CloseWindow, HideAllClosesEveryOpenWindowNewestFirst) {
    WindowScene s({"A", "B"});
    s.root->OpenWindow("A", OpenMethod::ShowOnTop);
    s.root->OpenWindow("B", OpenMethod::ShowOnTop);
    s.journal.clear();
    s.root->HideAll();
    // Without blockers each window closes completely before the next one starts, so the entries of
    // "B" and "A" do not mix.
    EXPECT_THAT(s.journal, ElementsAre("B:BeforeClose", "B:ViewClose", "B:AfterClose", "A:BeforeClose",
                                       "A:ViewClose", "A:AfterClose"));
    EXPECT_TRUE(s.OpenNames().empty());
}

TEST(CloseWindow, UnknownNameIsReported) {
    WindowScene s({"A"});
    Engine::LogCapture log;
    s.root->CloseWindow("Nope");
    // Only the name is looked for, which leaves the rest of the message free to change.
    EXPECT_TRUE(log.ContainsFragment(Engine::LogLevel::Error, "Nope"));
}

TEST(ExtensionUsage, HooksRunOnlyForFlaggedStages) {
    Journal journal;
    WindowedUI::Core::RootDescription d;
    auto w = RecordedWindow("A", journal);
    // Takes out the extension that RecordedWindow supplied, so that only the one with restricted
    // flags writes hook entries.
    w.extensions.clear();
    w.extensions.push_back(
        [&](const WindowedUI::Core::WindowBuildContext& c) -> WindowedUI::Core::WindowExtension& {
            return c.WindowObject().AddComponent<RecordingExtension>(
                journal, ExtensionUsageMethod::AfterInit | ExtensionUsageMethod::BeforeClose);
        });
    d.windows.push_back(std::move(w));
    Engine::Scene scene;
    RootUI& root = WindowedUI::Core::BuildRootUI(scene, d);
    root.Init(false);
    root.OpenWindow("A", OpenMethod::ShowOnTop);
    root.CloseWindow("A");
    // Views are not subject to the usage flags and record all three of their stages. Of the
    // extension's six stages only the two flagged ones appear.
    EXPECT_THAT(journal,
                ElementsAre("A:ViewInit", "A:AfterInit", "A:ViewOpen", "A:BeforeClose", "A:ViewClose"));
}

}  // namespace

namespace {

TEST(RootInit, EmptyEntriesAreGatheredButSkippedAtEveryStage) {
    WindowScene s({"A"}, /*init=*/false);
    // The empty entry goes in front of the real extension: a loop that stopped at it would lose
    // all of that extension's entries.
    s.W("A").extensions.insert(s.W("A").extensions.begin(), Engine::Ref<WindowedUI::Core::WindowExtension>());
    s.W("A").views.push_back(Engine::Ref<WindowedUI::Core::WindowView>());
    s.root->Init(false);
    // The empty entry is counted along with the recorded one, so code that walks Extensions() has
    // to test each entry with IsEmpty().
    EXPECT_EQ(s.root->Extensions().size(), 2u);
    EXPECT_TRUE(s.root->Extensions()[0].IsEmpty());
    s.root->OpenWindow("A", OpenMethod::ShowOnTop);
    s.root->CloseWindow("A");
    EXPECT_THAT(s.journal,
                ElementsAre("A:BeforeInit", "A:ViewInit", "A:AfterInit", "A:BeforeOpen", "A:ViewOpen",
                            "A:AfterOpen", "A:BeforeClose", "A:ViewClose", "A:AfterClose"));
}

}  // namespace
