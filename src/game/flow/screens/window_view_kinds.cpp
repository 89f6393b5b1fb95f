/*
 * Registers the views that window elements can carry, each in two stages. The registered function
 * reads the element's settings through ViewSettings and returns a builder; the builder adds the
 * component to the element named `at` and fills its fields. Links travel between the stages as
 * element names, and are resolved to objects or components only when the builder runs with a
 * WindowBuildContext. Window names are also passed to Refer while reading.
 */
#include <stdexcept>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/joystick.h"
#include "engine/ui/joystick_zone.h"
#include "engine/ui/text.h"
#include "game/authoring/json_view.h"
#include "game/authoring/name_reference.h"
#include "game/base/joystick_view.h"
#include "game/flow/screens/end_views.h"
#include "game/flow/screens/home_views.h"
#include "game/flow/screens/interact_button.h"
#include "game/flow/screens/level_clock_view.h"
#include "game/flow/screens/mute_toggle_view.h"
#include "game/flow/screens/off_screen_arrow_view.h"
#include "game/flow/screens/pause_control_view.h"
#include "game/flow/screens/pause_menu_view.h"
#include "game/flow/screens/play_views.h"
#include "game/flow/screens/result_reason_view.h"
#include "game/flow/screens/view_kinds.h"
#include "game/flow/screens/view_settings.h"
#include "windowed_ui/core/window_builder.h"
#include "windowed_ui/views/view_factories.h"

namespace Game::UI {

using Authoring::JsonView;
using Authoring::NameReference;
using Authoring::NameReferences;
using Authoring::ViewBuilder;
using WindowedUI::Core::WindowBuildContext;
using WindowedUI::Core::WindowView;

namespace {

// The exit's badge at the screen's edge.
void RegisterExitBadgeKind(Authoring::KindRegistry<ViewBuilder>& registry) {
    // The badge is shown and hidden, so it must be another element than the view's own; the tip
    // is a child of the badge, moved towards the exit.
    registry.Register("OffScreenArrowView", [](const JsonView& v, NameReferences&) -> ViewBuilder {
        // The destructor of `s` reports the keys nobody has read, and it runs when this function
        // returns. Each setting must therefore be read here and not in the builder, which receives
        // plain copies.
        ViewSettings s(v);
        const std::string badge = s.Link("arrowObject"), tip = s.Link("tip");
        // Link falls back to the view's own name when the key is absent, so this one comparison
        // catches both a missing link and one that names the view itself.
        if (badge == v.String("name"))
            v.Problem("an OffScreenArrowView needs links.arrowObject, an element below its own");
        // Built only to lend its field values as fallbacks, so the defaults are written in the
        // view class alone.
        const OffScreenArrowView defaults;
        const float tipDistance = s.Number("tipDistance", defaults.tipDistance);
        const float edgeMargin = s.Number("edgeMargin", defaults.edgeMargin);
        const float topInset = s.Number("topInset", defaults.topInset);
        const std::string targetName = s.Text("targetName", defaults.targetName);
        // Captures by value, since `s` and the other locals are gone once the builder has been
        // returned.
        return [=](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            auto& view = ctx.Part(at).AddComponent<OffScreenArrowView>();
            // The badge is kept as the object itself, so no component is looked up. The tip must
            // carry a RectTransform, or Find throws std::invalid_argument.
            view.arrowObject = Engine::Ref<Engine::GameObject>(&ctx.Part(badge));
            view.tip = Find<Engine::UI::RectTransform>(ctx, tip, at);
            view.tipDistance = tipDistance;
            view.edgeMargin = edgeMargin;
            view.topInset = topInset;
            view.targetName = targetName;
            return view;
        };
    });
}

}  // namespace

void RegisterWindowViewKinds(Authoring::KindRegistry<ViewBuilder>& registry) {
    using Engine::UI::Button;

    RegisterExitBadgeKind(registry);
    registry.Register("PauseControlView", [](const JsonView& v, NameReferences& refs) -> ViewBuilder {
        ViewSettings s(v);
        const std::string button = s.Link("pauseButton");
        const std::string window = s.Text("pauseWindowName", PauseControlView{}.pauseWindowName);
        // The name is passed on even when it is the view's default and the text is absent.
        Authoring::Refer(refs, NameReference::Kind::Window, s.Texts(), "pauseWindowName", window);
        return [=](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            auto& view = ctx.Part(at).AddComponent<PauseControlView>();
            view.pauseButton = Find<Button>(ctx, button, at);
            view.pauseWindowName = window;
            return view;
        };
    });
    registry.Register("PauseMenuView", [](const JsonView& v, NameReferences& refs) -> ViewBuilder {
        ViewSettings s(v);
        const std::string resume = s.Link("resumeButton"), restart = s.Link("restartButton"),
                          home = s.Link("homeButton");
        const PauseMenuView defaults;
        // Optional: without the link it names the view's own element, which has no button.
        const std::string showMe = s.Link("showMeButton");
        // Numbers are read as float, so the default price is converted there and the result back.
        // The cast drops a fraction: 49.9 becomes 49.
        const int price = static_cast<int>(s.Number("showMePrice", static_cast<float>(defaults.showMePrice)));
        const std::string playTime = s.Text("playTimeWindowName", defaults.playTimeWindowName);
        const std::string homeWindow = s.Text("homeWindowName", defaults.homeWindowName);
        Authoring::Refer(refs, NameReference::Kind::Window, s.Texts(), "playTimeWindowName", playTime);
        Authoring::Refer(refs, NameReference::Kind::Window, s.Texts(), "homeWindowName", homeWindow);
        return [=](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            auto& view = ctx.Part(at).AddComponent<PauseMenuView>();
            // These three buttons are required. An absent link names the view's own element, and
            // Find throws unless a Button sits there.
            view.resumeButton = Find<Button>(ctx, resume, at);
            view.restartButton = Find<Button>(ctx, restart, at);
            view.homeButton = Find<Button>(ctx, home, at);
            // Skipping Find matters here, because it throws when the element has no Button. The
            // field then keeps its initial value.
            if (showMe != at)
                view.showMeButton = Find<Button>(ctx, showMe, at);
            view.showMePrice = price;
            view.playTimeWindowName = playTime;
            view.homeWindowName = homeWindow;
            return view;
        };
    });
    registry.Register("CloseWindowButton", [](const JsonView& v, NameReferences&) -> ViewBuilder {
        // Nothing is read from it on purpose of the check in its destructor: any key under links,
        // numbers or texts is reported as unread.
        ViewSettings s(v);
        return [](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            // The first call makes a factory for the element `at`, and the second runs it at once
            // with the context.
            return WindowedUI::Views::CloseWindowButtonOn(at)(ctx);
        };
    });
    registry.Register("OpenWindowButton", [](const JsonView& v, NameReferences& refs) -> ViewBuilder {
        ViewSettings s(v);
        // There is no default window to open, so an empty name stands for a missing key and is
        // reported; only a real name is passed to Refer.
        const std::string window = s.Text("window", "");
        if (window.empty())
            s.Texts().Problem("an OpenWindowButton needs texts.window, the window it opens");
        else
            Authoring::Refer(refs, NameReference::Kind::Window, s.Texts(), "window", window);
        return [=](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            return WindowedUI::Views::OpenWindowButtonOn(at, window,
                                                         WindowedUI::Core::OpenMethod::HidePrevious)(ctx);
        };
    });
}

}  // namespace Game::UI
