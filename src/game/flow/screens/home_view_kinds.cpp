/*
 * Makes the home screen's views available to authored windows by kind name. A kind with several
 * settings gets a reader that turns JSON into plain values, with missing ones taken from a
 * default-made view; the reader returns a builder holding copies of those values. When a window is
 * built, the builder adds the component to its part and resolves linked names to live objects of
 * that window. StartControllerView also records the window names it uses as references.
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

void RegisterHomeViewKinds(Authoring::KindRegistry<ViewBuilder>& registry) {
    using Engine::UI::Button;
    using Engine::UI::Text;

    registry.Register("StartControllerView", [](const JsonView& v, NameReferences& refs) -> ViewBuilder {
        ViewSettings s(v);
        const std::string button = s.Link("startButton"), countdown = s.Link("countdownText");
        StartControllerView defaults;
        const std::string playTime = s.Text("playTimeWindowName", defaults.playTimeWindowName);
        const std::string home = s.Text("homeWindowName", defaults.homeWindowName);
        // Passes on the name in effect, whether it was written in the data or came from the
        // default, so both cases are noted as window references.
        Authoring::Refer(refs, NameReference::Kind::Window, s.Texts(), "playTimeWindowName", playTime);
        Authoring::Refer(refs, NameReference::Kind::Window, s.Texts(), "homeWindowName", home);
        return [=](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            auto& view = ctx.Part(at).AddComponent<StartControllerView>();
            view.startButton = Find<Button>(ctx, button, at);
            view.countdownText = Find<Text>(ctx, countdown, at);
            view.playTimeWindowName = playTime;
            view.homeWindowName = home;
            return view;
        };
    });
    // One linked object each and nothing else to read, so no builder is written out for them.
    RegisterLinkedView(registry, "StartGameView", "startGameButton", &StartGameView::startGameButton);
    RegisterLinkedView(registry, "CurrentLevelView", "_levelText", &CurrentLevelView::_levelText);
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
        // A number serves as the flag: absent or 0 means off, any other value turns it on.
        const bool levelHint = s.Number("showLevelHintOnOpen", 0.0f) != 0.0f;
        return [=](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            Engine::GameObject& o = ctx.Part(at);
            // HintView needs a group on its own part. One already there keeps its alpha; a new one
            // starts at 0, so the hint is invisible until something raises it.
            if (!o.GetComponent<Engine::UI::CanvasGroup>())
                o.AddComponent<Engine::UI::CanvasGroup>().SetAlpha(0.0f);
            auto& view = o.AddComponent<HintView>();
            // Fetched again after the step above, so it finds the group whether it was there
            // before or just added.
            view._canvasGroup =
                Engine::Ref<Engine::UI::CanvasGroup>(o.GetComponent<Engine::UI::CanvasGroup>());
            view._duration = duration;
            view._showDuration = showDuration;
            view.showLevelHintOnOpen = levelHint;
            // A link to the view's own part leaves `_hintText` unset and looks up no Text.
            if (label != at)
                view._hintText = Find<Text>(ctx, label, at);
            return view;
        };
    });
}

}  // namespace Game::UI
