/*
 * Plays tween and clip transitions on a real window and checks what they do to its parts and to
 * its opening and closing. Playing a TweenTransition applies its default values at once and then
 * runs its elements at their own start times as the scene steps. A default window state adds a
 * blocker that keeps the window in Opening or Closing, and a WindowStateTween removes it again.
 * The tests step fixed frames and sample values between the start and end times, so frame counts
 * and times have to be changed together.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "window_fixture.h"
#include "windowed_ui/extensions/transition_extension.h"
#include "windowed_ui/transitions/animation_transition.h"
#include "windowed_ui/transitions/tween_transition.h"

namespace {

using namespace WindowTest;
using namespace WindowedUI::Transitions;
using Engine::UI::CanvasGroup;
using Engine::UI::ElementDescription;
using Engine::UI::Image;
using WindowedUI::Core::WindowBuildContext;
using WindowedUI::Core::WindowDescription;
using WindowedUI::Extensions::TransitionExtension;

// Step length of the scene in seconds. Frame counts below follow from it: 15 frames make 0.3 s.
constexpr float kDt = 0.02f;

// A window "Panel" (with a canvas group) holding an image part "Icon", played through a
// transition extension with the given open and close transitions (hooks only for those given).
struct TransitionScene {
    // The transitions are kept as plain pointers, so tests declare them before the scene to let
    // them outlive it.
    TransitionScene(WindowedUI::Core::Transition* open, WindowedUI::Core::Transition* close) {
        WindowedUI::Core::RootDescription d;
        WindowDescription w;
        w.layout = WindowedUI::Core::StretchedWindowLayout("Panel");
        w.layout.canvasGroup = Engine::UI::CanvasGroupDescription{};
        ElementDescription icon;
        icon.name = "Icon";
        // The depth of 7 lets later tests tell whether a change of position also writes z.
        icon.position = {0, 0, 7};
        icon.image = Engine::UI::ImageDescription{};
        // The channels all differ, so a fade that touched more than the alpha would show up.
        icon.image->color = {0.2f, 0.4f, 0.6f, 1.0f};
        w.layout.children = {icon};
        w.extensions = {[open, close](const WindowBuildContext& c) -> WindowedUI::Core::WindowExtension& {
            auto& e = c.WindowObject().AddComponent<TransitionExtension>();
            using Usage = WindowedUI::Core::ExtensionUsageMethod;
            // A missing transition gets no usage flag, so its null pointer is never played. With
            // both missing the extension has no hook at all, and the test calls PlayTransition
            // itself.
            e.SetExtensionUsageMethod((open ? Usage::BeforeOpen : Usage::None) |
                                      (close ? Usage::BeforeClose : Usage::None));
            e.openTransition = open;
            e.closeTransition = close;
            return e;
        }};
        d.windows.push_back(w);
        root = &WindowedUI::Core::BuildRootUI(scene, d);
        root->Init(false);
        window = root->GetWindow("Panel");
    }
    // Dereferences without a check, which relies on the layout above having given the window a
    // canvas group.
    CanvasGroup& Group() { return *window->GetComponent<CanvasGroup>(); }
    Image& Icon() { return *window->GetObject("Icon")->GetComponent<Image>(); }
    void Step(int frames = 1) { scene.RunFrames(frames, kDt); }

    // Owns the objects; root and window below only point into it.
    Engine::Scene scene;
    RootUI* root = nullptr;
    UIWindow* window = nullptr;
};

// Fade-in over 0.3 s holding the window until its release at 0.3 s.
TweenTransition FadeIn() {
    TweenTransition t;
    // Adds one open blocker when the play starts. It has to be paired with the release below, or
    // the window would stay in Opening.
    t.AddDefault<DefaultWindowState>().State = true;
    t.AddDefault<DefaultAlpha>().Value = 0.0f;
    auto& release = t.AddElement<WindowStateTween>();  // listed first, runs last
    release.StartTime = 0.3f;
    release.IsOpening = true;
    auto& fade = t.AddElement<FadeTween>();
    fade.Duration = 0.3f;
    fade.EndValue = 1.0f;
    return t;
}

TEST(TweenTransition, FadeInHoldsOpeningUntilTheRelease) {
    TweenTransition fadeIn = FadeIn();
    TransitionScene s(&fadeIn, nullptr);
    s.root->OpenWindow("Panel", OpenMethod::ShowOnTop);
    EXPECT_EQ(s.window->CurrentState(), WindowState::Opening);
    EXPECT_FLOAT_EQ(s.Group().alpha, 0.0f);
    // A fatal check, because with no blocker the loop below would not run once and would test
    // nothing.
    ASSERT_EQ(s.window->OpenBlockers().size(), 1u);

    int frames = 0;
    float midAlpha = -1.0f;
    // The limit of 100 frames, or 2 s, ends the test if the release never comes.
    while (!s.window->OpenBlockers().empty() && frames < 100) {
        s.Step();
        ++frames;
        // Frame 7 is at 0.14 s, well inside the 0.3 s fade, so the alpha must lie strictly between
        // its ends.
        if (frames == 7)
            midAlpha = s.Group().alpha;
        if (!s.window->OpenBlockers().empty()) {
            EXPECT_EQ(s.window->CurrentState(), WindowState::Opening);
        }
    }
    // Released by the sequence at 0.3 s (within a frame of float rounding).
    EXPECT_NEAR(frames * kDt, 0.3f, kDt + 1e-4f);
    EXPECT_GT(midAlpha, 0.0f);
    EXPECT_LT(midAlpha, 1.0f);
    // The release happens in the tween update, after the routine's test of that frame.
    EXPECT_EQ(s.window->CurrentState(), WindowState::Opening);
    // The routine needs this one further frame to find the blockers gone.
    s.Step();
    EXPECT_EQ(s.window->CurrentState(), WindowState::Opened);
    EXPECT_FLOAT_EQ(s.Group().alpha, 1.0f);
}

TEST(TweenTransition, WithoutWindowStateTheWindowDoesNotWait) {
    // With no default window state there is no blocker: the window is Opened immediately, while
    // the fade goes on. Five frames are 0.1 s of its 0.5 s.
    TweenTransition t;
    t.AddDefault<DefaultAlpha>().Value = 0.0f;
    t.AddElement<FadeTween>().Duration = 0.5f;
    TransitionScene s(&t, nullptr);
    s.root->OpenWindow("Panel", OpenMethod::ShowOnTop);
    EXPECT_EQ(s.window->CurrentState(), WindowState::Opened);
    s.Step(5);
    EXPECT_GT(s.Group().alpha, 0.0f);
    EXPECT_LT(s.Group().alpha, 1.0f);
}

TEST(TweenTransition, BlockerWithoutReleaseHoldsForGood) {
    TweenTransition t;
    // No WindowStateTween follows, so nothing takes the blocker out and even 2 s of frames leave
    // the window in Opening.
    t.AddDefault<DefaultWindowState>().State = true;
    TransitionScene s(&t, nullptr);
    s.root->OpenWindow("Panel", OpenMethod::ShowOnTop);
    s.Step(100);
    EXPECT_EQ(s.window->CurrentState(), WindowState::Opening);
}

TEST(TweenTransition, CloseTransitionHoldsClosingThenDeactivates) {
    TweenTransition close;
    // False puts the blocker on the closing side. The release has to name the same side through
    // IsOpening.
    close.AddDefault<DefaultWindowState>().State = false;
    auto& release = close.AddElement<WindowStateTween>();
    release.IsOpening = false;
    release.StartTime = 0.5f;
    // Not null, so its hook is flagged and it is played, but it has no blocker to add.
    TweenTransition open;  // empty: opens at once
    TransitionScene s(&open, &close);
    s.root->OpenWindow("Panel", OpenMethod::ShowOnTop);
    ASSERT_EQ(s.window->CurrentState(), WindowState::Opened);
    s.root->CloseWindow("Panel");
    s.Step(23);  // 0.46 s
    EXPECT_EQ(s.window->CurrentState(), WindowState::Closing);
    EXPECT_TRUE(s.window->gameObject().ActiveSelf());
    // 27 frames in total are 0.54 s, which covers the release at 0.5 s and the frame the close
    // routine needs after it.
    s.Step(4);
    EXPECT_EQ(s.window->CurrentState(), WindowState::Closed);
    EXPECT_FALSE(s.window->gameObject().ActiveSelf());
}

TEST(TweenTransition, OverlappingPlaysHoldUntilBothReleases) {
    TweenTransition t;
    t.AddDefault<DefaultWindowState>().State = true;
    auto& release = t.AddElement<WindowStateTween>();
    release.StartTime = 0.2f;
    TransitionScene s(nullptr, nullptr);
    s.window->Open(OpenMethod::ShowOnTop);
    s.window->PlayTransition(t);
    s.Step(5);
    // The second play starts at 0.1 s and adds its own blocker, due for release at 0.3 s. A
    // release removes one blocker only: at 0.24 s one is left, at 0.36 s none.
    s.window->PlayTransition(t);
    EXPECT_EQ(s.window->OpenBlockers().size(), 2u);
    s.Step(7);  // first play released at 0.2 s
    EXPECT_EQ(s.window->OpenBlockers().size(), 1u);
    s.Step(6);
    EXPECT_TRUE(s.window->OpenBlockers().empty());
}

TEST(TweenTransition, ImageFadeStartsAtItsStartTime) {
    TweenTransition t;
    auto& fade = t.AddElement<FadeTween>();
    fade.ObjectName = "Icon";
    // Directs the fade at the alpha of the part's image colour rather than at a canvas group.
    fade.IsImage = true;
    fade.EndValue = 0.0f;
    fade.StartTime = 0.2f;
    fade.Duration = 0.2f;
    fade.Ease = Engine::Ease::Linear;
    TransitionScene s(nullptr, nullptr);
    // Activated by hand, since this test never opens the window.
    s.window->gameObject().SetActive(true);
    s.window->PlayTransition(t);
    // The tween must not write its value before its start time, so the alpha is still the initial
    // 1.
    s.Step(9);  // 0.18 s
    EXPECT_FLOAT_EQ(s.Icon().color.a, 1.0f);
    s.Step(6);  // 0.3 s: half-way
    // At 0.3 s a linear fade from 0.2 s to 0.4 s is half done. One frame changes the alpha by 0.1,
    // so the tolerance of 0.06 would not hide a full frame of error.
    EXPECT_NEAR(s.Icon().color.a, 0.5f, 0.06f);
    EXPECT_FLOAT_EQ(s.Icon().color.r, 0.2f);  // only the alpha changes
    s.Step(10);
    EXPECT_FLOAT_EQ(s.Icon().color.a, 0.0f);
}

TEST(TweenTransition, ElementsOutOfOrderRunAtTheirOwnTimes) {
    // The later element is added first on purpose. The part is hidden by the default value, shown
    // at 0.1 s and hidden again at 0.4 s, which works only if start times and not list order
    // decide.
    TweenTransition t;
    auto& hide = t.AddElement<ObjectActiveStateTween>();
    hide.ObjectName = "Icon";
    hide.StartTime = 0.4f;
    hide.NewState = false;
    auto& show = t.AddElement<ObjectActiveStateTween>();
    show.ObjectName = "Icon";
    show.StartTime = 0.1f;
    show.NewState = true;
    t.AddDefault<DefaultObjectState>() = [] {
        DefaultObjectState d;
        d.ObjectName = "Icon";
        d.NewState = false;
        return d;
    }();
    TransitionScene s(nullptr, nullptr);
    s.window->gameObject().SetActive(true);
    s.window->PlayTransition(t);
    Engine::GameObject& icon = s.window->GetObject("Icon")->gameObject();
    // Checked before any step: the default value has already taken effect inside PlayTransition.
    EXPECT_FALSE(icon.ActiveSelf());
    s.Step(8);  // 0.16 s
    EXPECT_TRUE(icon.ActiveSelf());
    s.Step(15);  // 0.46 s
    EXPECT_FALSE(icon.ActiveSelf());
}

TEST(TweenTransition, MoveAndScaleReachTheirEnds) {
    TweenTransition t;
    auto& move = t.AddElement<MoveTween>();
    move.ObjectName = "Icon";
    // Unlike a default position, the move also carries the depth, here from 7 to 3.
    move.EndPosition = {100, 200, 3};
    move.Duration = 0.2f;
    auto& scale = t.AddElement<ScaleTween>();
    scale.ObjectName = "Icon";
    scale.EndScale = {2, 2, 1};
    scale.Duration = 0.2f;
    scale.StartTime = 0.1f;
    TransitionScene s(nullptr, nullptr);
    s.window->gameObject().SetActive(true);
    s.window->PlayTransition(t);
    // 0.4 s in all. The scale ends last, at 0.1 + 0.2 = 0.3 s, so both tweens are done.
    s.Step(20);
    auto* icon = s.window->GetObject("Icon");
    EXPECT_NEAR(icon->anchoredPosition.x, 100.0f, 1e-3);
    EXPECT_NEAR(icon->anchoredPosition.z, 3.0f, 1e-3);
    EXPECT_NEAR(icon->transform().LocalScale().x, 2.0f, 1e-4);
}

// No frame is stepped here, so whatever has changed was set by PlayTransition itself.
TEST(DefaultValues, PositionScaleAndAlphaAreSetBeforeAnyTween) {
    TweenTransition t;
    auto& pos = t.AddDefault<DefaultPosition>();
    pos.ObjectName = "Icon";
    // The z of 30 is ignored: the part keeps its depth of 7.
    pos.Position = {10, 20, 30};
    auto& scale = t.AddDefault<DefaultScale>();
    scale.ObjectName = "Icon";
    scale.Scale = {0.5f, 0.5f, 1};
    auto& alpha = t.AddDefault<DefaultAlpha>();
    alpha.ObjectName = "Icon";
    alpha.IsImage = true;
    alpha.Value = 0.25f;
    auto& world = t.AddDefault<DefaultPosition>();
    world.IsWorldPosition = true;
    world.ObjectName = "Panel";
    // Given in world space, this leaves the anchored x at about 0. Had it been taken as an
    // anchored position, x would become 540.
    world.Position = {540, 960, 0};  // where it already is
    TransitionScene s(nullptr, nullptr);
    s.window->PlayTransition(t);
    auto* icon = s.window->GetObject("Icon");
    EXPECT_EQ(icon->anchoredPosition, glm::vec3(10, 20, 7));  // depth kept
    EXPECT_EQ(icon->transform().LocalScale(), glm::vec3(0.5f, 0.5f, 1));
    EXPECT_EQ(s.Icon().color, glm::vec4(0.2f, 0.4f, 0.6f, 0.25f));
    EXPECT_NEAR(s.window->GetObject("")->anchoredPosition.x, 0.0f, 1e-3);
}

TEST(DefaultValues, MissingPartIsReportedAndSkipped) {
    TweenTransition t;
    t.AddDefault<DefaultAlpha>().ObjectName = "Ghost";
    auto& fade = t.AddElement<FadeTween>();
    fade.ObjectName = "Ghost";
    auto& state = t.AddDefault<DefaultWindowState>();
    state.ObjectName = "Ghost";  // needs no part
    TransitionScene s(nullptr, nullptr);
    Engine::LogCapture log;
    s.window->PlayTransition(t);
    // One error comes from the default alpha and one from the fade. Neither stops the rest of the
    // play: the window state after them still adds its blocker.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 2u);
    EXPECT_TRUE(
        log.Contains(Engine::LogLevel::Error, "Requesting object with name Ghost which is not found"));
    EXPECT_EQ(s.window->OpenBlockers().size(), 1u);
}

TEST(TweenTransition, CopiesAreDeepAndDurationIsZero) {
    TweenTransition a = FadeIn();
    TweenTransition b = a;
    // Index 1 is the fade, as FadeIn() adds the release first. The original keeps its end value of
    // 1, so the copy does not share elements with it.
    static_cast<FadeTween&>(*b._tweenElements[1]).EndValue = 0.5f;
    EXPECT_FLOAT_EQ(static_cast<FadeTween&>(*a._tweenElements[1]).EndValue, 1.0f);
    EXPECT_EQ(b._defaultValues.size(), 2u);
    // Zero although the fade takes 0.3 s, so a caller cannot learn from Duration() when a tween
    // transition has finished.
    EXPECT_FLOAT_EQ(a.Duration(), 0.0f);
}

TEST(AnimationTransition, PlaysItsClipWithoutBlocking) {
    TransitionScene s(nullptr, nullptr);
    auto& player = s.window->gameObject().AddComponent<ClipPlayer>();
    // Two tracks of different length: the icon moves for 0.4 s, while the group alpha is done at
    // 0.2 s. The clip's duration is that of the longer one.
    player.clip.tracks = {
        ClipTrack{"Icon", ClipProperty::AnchoredPosition, {{0.0f, {0, 0, 0}}, {0.4f, {40, 80, 0}}}},
        ClipTrack{"", ClipProperty::GroupAlpha, {{0.0f, {0, 0, 0}}, {0.2f, {1, 0, 0}}}}};
    AnimationTransition anim;
    anim._animation = &player;
    EXPECT_FLOAT_EQ(anim.Duration(), 0.4f);
    s.window->Open(OpenMethod::ShowOnTop);
    s.window->PlayTransition(anim);
    EXPECT_EQ(s.window->CurrentState(), WindowState::Opened);
    // The first keys are applied when the play starts, before any frame.
    EXPECT_FLOAT_EQ(s.Group().alpha, 0.0f);
    s.Step(10);  // 0.2 s
    // Half of the 0.4 s has passed, so x is about half of 40. The tolerance of 1.5 is less than
    // the 2 units covered in one frame.
    EXPECT_NEAR(s.window->GetObject("Icon")->anchoredPosition.x, 20.0f, 1.5f);
    EXPECT_FLOAT_EQ(s.Group().alpha, 1.0f);
    s.Step(15);
    EXPECT_FALSE(player.IsPlaying());
    // The last keys stay in place after the clip ends. They write z as well, which replaces the
    // initial depth of 7.
    EXPECT_EQ(s.window->GetObject("Icon")->anchoredPosition, glm::vec3(40, 80, 0));

    AnimationTransition empty;
    // Playing without a clip player set is a logic error and throws instead of doing nothing.
    EXPECT_THROW(empty.Play(*s.window), std::logic_error);
}

TEST(TransitionDebugger, PlaysItsTransitionOnItsWindow) {
    TweenTransition t;
    t.AddDefault<DefaultAlpha>().Value = 0.3f;
    TransitionScene s(nullptr, nullptr);
    auto& debugger = s.scene.CreateObject("debug").AddComponent<TransitionDebugger>();
    // Neither window nor transition is set yet, and Play() reports that by throwing.
    EXPECT_THROW(debugger.Play(), std::logic_error);
    debugger.window = s.window;
    debugger.Transition = &t;
    debugger.Play();
    // The alpha is a default value, so it is visible without stepping a frame.
    EXPECT_FLOAT_EQ(s.Group().alpha, 0.3f);
}

}  // namespace
