/*
 * Registers the window views that a layout can name, each as a reader that returns a builder. The
 * reader pulls links, numbers and texts out of the JSON through ViewSettings, which reports
 * unknown keys as it goes out of scope, and passes window names to the reference list. The builder
 * runs later against a window being built: it adds the view component and resolves the element
 * names into component references. Mistakes in the JSON are thus reported while reading, but a
 * linked element lacking its component throws while building.
 */
#include <stdexcept>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/joystick.h"
#include "engine/ui/joystick_zone.h"
#include "engine/ui/text.h"
#include "game/base/joystick_view.h"
#include "game/content/content_kinds.h"
#include "game/flow/screens/end_views.h"
#include "game/flow/screens/home_views.h"
#include "game/flow/screens/interact_button.h"
#include "game/flow/screens/mute_toggle_view.h"
#include "game/flow/screens/level_clock_view.h"
#include "game/flow/screens/off_screen_arrow_view.h"
#include "game/flow/screens/pause_control_view.h"
#include "game/flow/screens/pause_menu_view.h"
#include "game/flow/screens/play_views.h"
#include "game/flow/screens/result_reason_view.h"
#include "windowed_ui/core/window_builder.h"
#include "windowed_ui/views/view_factories.h"

namespace Game::Content {
namespace {

using WindowedUI::Core::WindowBuildContext;
using WindowedUI::Core::WindowView;

// A view's authored settings, read from its element: "links" name the elements whose
// components the view's fields refer to (the element itself when absent), "numbers" and
// "texts" its tuning. Every key read counts as known; the others are reported.
class ViewSettings {
  public:
    // The element's own name is kept as the fallback for links. The three sections are optional,
    // so a view that needs no settings can leave them out.
    explicit ViewSettings(const JsonView& element)
        : element_(element.String("name")), links_(element.Optional("links")),
          numbers_(element.Optional("numbers")), texts_(element.Optional("texts")) {}
    // Reports leftovers at the end of the reader, so each key has to be read before the reader
    // returns. A key first looked up inside the builder would come too late and be reported as
    // unknown.
    ~ViewSettings() {
        links_.RejectUnread();
        numbers_.RejectUnread();
        texts_.RejectUnread();
    }
    // A copy would run the unread-key report a second time. It also means a builder capturing with
    // [=] can't use the settings by accident: naming `s` inside it doesn't compile.
    ViewSettings(const ViewSettings&) = delete;
    ViewSettings& operator=(const ViewSettings&) = delete;

    /// The element the field `field` refers to.
    std::string Link(const char* field) const { return links_.String(field, element_); }
    float Number(const char* key, float fallback) const { return numbers_.Number(key, fallback); }
    std::string Text(const char* key, const std::string& fallback) const { return texts_.String(key, fallback); }
    // Gives access to the section itself, for callers that must test whether a key is there,
    // report a problem on it or register a name found in it.
    const JsonView& Texts() const { return texts_; }

  private:
    std::string element_;
    JsonView links_, numbers_, texts_;
};

// The component T on the element called `element`, for a view field.
template <class T>
Engine::Ref<T> Find(const WindowBuildContext& ctx, const std::string& element, const std::string& view) {
    // Runs at build time, as the components belong to one particular window. The linked element
    // must already carry its T by then, since nothing is added here.
    T* found = ctx.Part(element).GetComponent<T>();
    // Throwing here stops the build with both element names in the message, instead of leaving the
    // view with an empty reference that would only show up on use. The type name comes from
    // typeid, so its spelling depends on the compiler.
    if (!found)
        throw std::invalid_argument("element '" + element + "' named by the view on '" + view + "' has no " +
                                    typeid(T).name());
    return Engine::Ref<T>(found);
}

}  // namespace

// In every builder `at` is the name of the element the view is placed on. Builders capture strings
// and numbers by value because they run after the reader's JSON view and settings have gone.
void RegisterViewKinds(KindRegistry<ViewBuilder>& registry) {
    using namespace Game::UI;
    using Engine::UI::Button;
    using Engine::UI::Text;

    registry.Register("StartControllerView", [](const JsonView& v, NameReferences& refs) -> ViewBuilder {
        ViewSettings s(v);
        const std::string button = s.Link("startButton"), countdown = s.Link("countdownText");
        // A default-constructed view supplies the fallbacks, so a default changed in the view
        // class carries over here without a second edit.
        StartControllerView defaults;
        const std::string playTime = s.Text("playTimeWindowName", defaults.playTimeWindowName);
        const std::string home = s.Text("homeWindowName", defaults.homeWindowName);
        // Given the resolved name, so a fallback taken from the class is registered just like an
        // authored one. The section passed is texts, where the key lives, not the element.
        Refer(refs, NameReference::Kind::Window, s.Texts(), "playTimeWindowName", playTime);
        Refer(refs, NameReference::Kind::Window, s.Texts(), "homeWindowName", home);
        return [=](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            auto& view = ctx.Part(at).AddComponent<StartControllerView>();
            view.startButton = Find<Button>(ctx, button, at);
            view.countdownText = Find<Text>(ctx, countdown, at);
            view.playTimeWindowName = playTime;
            view.homeWindowName = home;
            return view;
        };
    });
    registry.Register("StartGameView", [](const JsonView& v, NameReferences&) -> ViewBuilder {
        ViewSettings s(v);
        // With no links on an element called "Play", this yields "Play", and the builder looks for
        // the Button on that same element. A link is needed only when the button sits elsewhere.
        const std::string button = s.Link("startGameButton");
        return [=](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            auto& view = ctx.Part(at).AddComponent<StartGameView>();
            view.startGameButton = Find<Button>(ctx, button, at);
            return view;
        };
    });
    registry.Register("CurrentLevelView", [](const JsonView& v, NameReferences&) -> ViewBuilder {
        ViewSettings s(v);
        // Link keys are matched as written, leading underscore included. Renaming the C++ field
        // leaves the key as it is, and changing the key breaks existing layouts.
        const std::string label = s.Link("_levelText");
        return [=](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            auto& view = ctx.Part(at).AddComponent<CurrentLevelView>();
            view._levelText = Find<Text>(ctx, label, at);
            return view;
        };
    });
    registry.Register("MoneyView", [](const JsonView& v, NameReferences&) -> ViewBuilder {
        ViewSettings s(v);
        const std::string label = s.Link("_moneyText");
        const float changeDuration = s.Number("changeDuration", MoneyView{}.changeDuration);
        return [=](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            auto& view = ctx.Part(at).AddComponent<MoneyView>();
            view._moneyText = Find<Text>(ctx, label, at);
            view.changeDuration = changeDuration;
            return view;
        };
    });
    registry.Register("HintView", [](const JsonView& v, NameReferences&) -> ViewBuilder {
        ViewSettings s(v);
        const HintView defaults;
        const float duration = s.Number("_duration", defaults._duration);
        const float showDuration = s.Number("_showDuration", defaults._showDuration);
        const std::string label = s.Link("_hintText");
        // A flag stored among the numbers: 1 or any other non-zero value turns it on, 0 or a
        // missing key leaves it off.
        const bool levelHint = s.Number("showLevelHintOnOpen", 0.0f) != 0.0f;
        return [=](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            Engine::GameObject& o = ctx.Part(at);
            // An authored CanvasGroup is reused with the alpha it has; only one added here starts
            // at 0, so that the hint is invisible at first.
            if (!o.GetComponent<Engine::UI::CanvasGroup>())
                o.AddComponent<Engine::UI::CanvasGroup>().SetAlpha(0.0f);
            auto& view = o.AddComponent<HintView>();
            // Looked up again so that one line serves both cases, the group that was already there
            // and the one just added.
            view._canvasGroup = Engine::Ref<Engine::UI::CanvasGroup>(o.GetComponent<Engine::UI::CanvasGroup>());
            view._duration = duration;
            view._showDuration = showDuration;
            view.showLevelHintOnOpen = levelHint;
            // The text is optional. Without a link the label falls back to the element's own name,
            // which equals `at`, and the search is skipped where Find would throw for an element
            // with no Text. Linking the element to itself has the same effect.
            if (label != at)
                view._hintText = Find<Text>(ctx, label, at);
            return view;
        };
    });
    registry.Register("PlayerPosition", [](const JsonView& v, NameReferences&) -> ViewBuilder {
        ViewSettings s(v);
        const std::string label = s.Link("_placeText");
        return [=](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            auto& view = ctx.Part(at).AddComponent<PlayerPosition>();
            view._placeText = Find<Text>(ctx, label, at);
            return view;
        };
    });
    registry.Register("EndGameView", [](const JsonView& v, NameReferences&) -> ViewBuilder {
        ViewSettings s(v);
        // Uses the same link key as StartGameView, though the two kinds fill different view
        // classes.
        const std::string button = s.Link("startGameButton");
        return [=](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            auto& view = ctx.Part(at).AddComponent<EndGameView>();
            view.startGameButton = Find<Button>(ctx, button, at);
            return view;
        };
    });
    registry.Register("NextLevelButtonView", [](const JsonView& v, NameReferences&) -> ViewBuilder {
        ViewSettings s(v);
        const std::string button = s.Link("restartButton");
        return [=](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            auto& view = ctx.Part(at).AddComponent<NextLevelButtonView>();
            view.restartButton = Find<Button>(ctx, button, at);
            return view;
        };
    });
    registry.Register("LevelMoneyTextView", [](const JsonView& v, NameReferences&) -> ViewBuilder {
        ViewSettings s(v);
        const std::string label = s.Link("_moneyText");
        const LevelMoneyTextView defaults;
        // Both timings are read separately, so a layout can override one and keep the class
        // default for the other.
        const float showDelay = s.Number("_showDelay", defaults._showDelay);
        const float showTime = s.Number("_showTime", defaults._showTime);
        return [=](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            auto& view = ctx.Part(at).AddComponent<LevelMoneyTextView>();
            view._moneyText = Find<Text>(ctx, label, at);
            view._showDelay = showDelay;
            view._showTime = showTime;
            return view;
        };
    });
    registry.Register("MuteToggleView", [](const JsonView& v, NameReferences&) -> ViewBuilder {
        ViewSettings s(v);
        // Both links fall back to the same element. With neither given, that element has to carry
        // a Button as well as a Text, or the build throws.
        const std::string button = s.Link("toggleButton"), label = s.Link("stateText");
        const MuteToggleView defaults;
        const std::string on = s.Text("soundOnText", defaults.soundOnText);
        const std::string off = s.Text("soundOffText", defaults.soundOffText);
        return [=](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            auto& view = ctx.Part(at).AddComponent<MuteToggleView>();
            view.toggleButton = Find<Button>(ctx, button, at);
            view.stateText = Find<Text>(ctx, label, at);
            view.soundOnText = on;
            view.soundOffText = off;
            return view;
        };
    });
    // The button object is shown and hidden; it must be another element than the view's own.
    registry.Register("InteractButton", [](const JsonView& v, NameReferences&) -> ViewBuilder {
        ViewSettings s(v);
        const std::string button = s.Link("_attachedButton"), shown = s.Link("buttonObject");
        // An absent link falls back to the element's own name, so this one comparison catches a
        // missing buttonObject as well as one that points back at the view.
        if (shown == v.String("name"))
            v.Problem("an InteractButton needs links.buttonObject, an element below its own");
        return [=](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            auto& view = ctx.Part(at).AddComponent<InteractButton>();
            view._attachedButton = Find<Button>(ctx, button, at);
            // Refers to the whole object, not to a component on it, so Find and its component
            // check are not involved.
            view.buttonObject = Engine::Ref<Engine::GameObject>(&ctx.Part(shown));
            return view;
        };
    });
    // On the window itself, so the player's input and the UI manager find it by window. A
    // floating stick (the default) lands where a press starts in links.zone (its own rectangle
    // when absent); "landscape" is where it rests on a screen wider than tall.
    registry.Register("JoystickView", [](const JsonView& v, NameReferences&) -> ViewBuilder {
        ViewSettings s(v);
        const std::string stick = s.Link("Joystick"), zone = s.Link("zone");
        // Read from the element itself, like "landscape" below: neither is a key of links, numbers
        // or texts, so ViewSettings plays no part in them.
        const bool floating = v.Bool("floating", true);
        // Stays empty when the layout has no "landscape", and that empty value is what the stick
        // receives. When the key is present, its anchor and position are both read without a
        // fallback.
        std::optional<Engine::UI::StickPlacement> landscape;
        if (const JsonView l = v.Optional("landscape"); !l.IsNull())
            landscape = Engine::UI::StickPlacement{l.Vec2("anchor"), l.Vec2("position")};
        return [=](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            // The view goes on the window object while `at` still names the authored element,
            // which serves here only for Find's error message.
            auto& view = ctx.WindowObject().AddComponent<JoystickView>();
            view.Joystick = Find<Engine::UI::Joystick>(ctx, stick, at);
            // These settings belong to the Joystick component, so they are written through the
            // reference just found, which must therefore be set first.
            view.Joystick->floating = floating;
            view.Joystick->landscapePlacement = landscape;
            // Equal names mean the stick's own rectangle takes the press, and no zone is set up.
            // On an element "Pad" linking Joystick to "Stick" but giving no zone, the zone
            // resolves to "Pad"; the names differ, so "Pad" becomes the press area.
            if (zone != stick) {
                Engine::GameObject& area = ctx.Part(zone);
                view.Joystick->zone = Engine::Ref<Engine::UI::RectTransform>(area.GetComponent<Engine::UI::RectTransform>());
                // The link runs both ways: the stick knows its zone's rectangle, and the zone
                // component knows which stick it serves. Changing one side alone would leave them
                // disagreeing.
                area.AddComponent<Engine::UI::JoystickZone>().stick = view.Joystick;
            }
            return view;
        };
    });
    // The clock object is shown and hidden; it must be another element than the view's own.
    registry.Register("LevelClockView", [](const JsonView& v, NameReferences&) -> ViewBuilder {
        ViewSettings s(v);
        const std::string label = s.Link("_clockText"), shown = s.Link("clockObject");
        // The fallback to the element's own name makes this catch a link left out as well as one
        // naming the view's element.
        if (shown == v.String("name"))
            v.Problem("a LevelClockView needs links.clockObject, an element below its own");
        const LevelClockView defaults;
        const float warnTime = s.Number("warnTime", defaults.warnTime);
        const float pulseScale = s.Number("pulseScale", defaults.pulseScale);
        // Colours are keys of the element itself, since the numbers section is read here one float
        // at a time.
        const glm::vec4 normal = v.Color("normalColor", defaults.normalColor);
        const glm::vec4 warn = v.Color("warnColor", defaults.warnColor);
        return [=](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            auto& view = ctx.Part(at).AddComponent<LevelClockView>();
            view._clockText = Find<Text>(ctx, label, at);
            view.clockObject = Engine::Ref<Engine::GameObject>(&ctx.Part(shown));
            view.warnTime = warnTime;
            view.pulseScale = pulseScale;
            view.normalColor = normal;
            view.warnColor = warn;
            return view;
        };
    });
    // The badge is shown and hidden, so it must be another element than the view's own; the tip
    // is a child of the badge, moved towards the exit.
    registry.Register("OffScreenArrowView", [](const JsonView& v, NameReferences&) -> ViewBuilder {
        ViewSettings s(v);
        const std::string badge = s.Link("arrowObject"), tip = s.Link("tip");
        // Same test as for the other shown-and-hidden objects: a missing link resolves to the
        // view's own name and is reported.
        if (badge == v.String("name"))
            v.Problem("an OffScreenArrowView needs links.arrowObject, an element below its own");
        const OffScreenArrowView defaults;
        const float tipDistance = s.Number("tipDistance", defaults.tipDistance);
        const float edgeMargin = s.Number("edgeMargin", defaults.edgeMargin);
        const float topInset = s.Number("topInset", defaults.topInset);
        // Passed on as plain text without a Refer call, so this name is not registered as a
        // reference the way window names are.
        const std::string targetName = s.Text("targetName", defaults.targetName);
        return [=](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            auto& view = ctx.Part(at).AddComponent<OffScreenArrowView>();
            view.arrowObject = Engine::Ref<Engine::GameObject>(&ctx.Part(badge));
            // The tip is looked up by its RectTransform, the component the view's field refers to,
            // whereas the badge above needs only its object.
            view.tip = Find<Engine::UI::RectTransform>(ctx, tip, at);
            view.tipDistance = tipDistance;
            view.edgeMargin = edgeMargin;
            view.topInset = topInset;
            view.targetName = targetName;
            return view;
        };
    });
    // texts: the label of each result by its name ("Lose", "TimeOver", "Crash", "Win").
    registry.Register("ResultReasonView", [](const JsonView& v, NameReferences&) -> ViewBuilder {
        ViewSettings s(v);
        const std::string label = s.Link("_reasonText");
        // Starts from the class's own labels; the loop replaces only those the layout names. With
        // just a "Win" text authored, the other three keep their defaults.
        auto reasons = ResultReasonView{}.reasons;
        // The results are listed by hand, so a new GameResult needs adding here before its text
        // can be authored.
        for (auto result : {Game::Managers::GameResult::Win, Game::Managers::GameResult::Lose,
                            Game::Managers::GameResult::Crash, Game::Managers::GameResult::TimeOver}) {
            const std::string name(Game::Managers::ToString(result));
            // Has separates a missing key from an empty one: an authored "" replaces the default
            // label with nothing, while a missing key leaves it alone.
            if (s.Texts().Has(name.c_str()))
                reasons[result] = s.Text(name.c_str(), "");
        }
        return [=](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            auto& view = ctx.Part(at).AddComponent<ResultReasonView>();
            view._reasonText = Find<Text>(ctx, label, at);
            // Copied from the builder's captured set, which stays unchanged for the next window
            // built from the same layout.
            view.reasons = reasons;
            return view;
        };
    });
    registry.Register("PauseControlView", [](const JsonView& v, NameReferences& refs) -> ViewBuilder {
        ViewSettings s(v);
        const std::string button = s.Link("pauseButton");
        const std::string window = s.Text("pauseWindowName", PauseControlView{}.pauseWindowName);
        // Registered under the texts section, where the key was read, and with the class default
        // when the layout gives no name.
        Refer(refs, NameReference::Kind::Window, s.Texts(), "pauseWindowName", window);
        return [=](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            auto& view = ctx.Part(at).AddComponent<PauseControlView>();
            view.pauseButton = Find<Button>(ctx, button, at);
            view.pauseWindowName = window;
            return view;
        };
    });
    registry.Register("PauseMenuView", [](const JsonView& v, NameReferences& refs) -> ViewBuilder {
        ViewSettings s(v);
        // Each link left out resolves to the view's own element, so omitting two of them would
        // bind both fields to the same Button.
        const std::string resume = s.Link("resumeButton"), restart = s.Link("restartButton"),
                          home = s.Link("homeButton");
        const PauseMenuView defaults;
        const std::string playTime = s.Text("playTimeWindowName", defaults.playTimeWindowName);
        const std::string homeWindow = s.Text("homeWindowName", defaults.homeWindowName);
        // Both windows the menu can lead to are registered, whether their names were authored or
        // come from the defaults.
        Refer(refs, NameReference::Kind::Window, s.Texts(), "playTimeWindowName", playTime);
        Refer(refs, NameReference::Kind::Window, s.Texts(), "homeWindowName", homeWindow);
        return [=](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            auto& view = ctx.Part(at).AddComponent<PauseMenuView>();
            view.resumeButton = Find<Button>(ctx, resume, at);
            view.restartButton = Find<Button>(ctx, restart, at);
            view.homeButton = Find<Button>(ctx, home, at);
            view.playTimeWindowName = playTime;
            view.homeWindowName = homeWindow;
            return view;
        };
    });
    registry.Register("CloseWindowButton", [](const JsonView& v, NameReferences&) -> ViewBuilder {
        // Looks unused but does its work on leaving scope: this kind takes no links, numbers or
        // texts, so whatever is found in those sections is reported. Removing it would let such
        // keys pass unnoticed.
        ViewSettings s(v);
        return [](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            // The factory returns a builder for the element, which is called at once with this
            // window's context. Nothing is captured, as the element name arrives with the call.
            return WindowedUI::Views::CloseWindowButtonOn(at)(ctx);
        };
    });
    registry.Register("OpenWindowButton", [](const JsonView& v, NameReferences& refs) -> ViewBuilder {
        ViewSettings s(v);
        const std::string window = s.Text("window", "");
        // The window name has no usable default, so an empty one is reported as a problem and not
        // registered as a reference.
        if (window.empty())
            s.Texts().Problem("an OpenWindowButton needs texts.window, the window it opens");
        else
            Refer(refs, NameReference::Kind::Window, s.Texts(), "window", window);
        return [=](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            // The opening method is fixed to HidePrevious for this kind; a layout can choose the
            // window but not how it opens.
            return WindowedUI::Views::OpenWindowButtonOn(at, window, WindowedUI::Core::OpenMethod::HidePrevious)(ctx);
        };
    });
}

}  // namespace Game::Content
