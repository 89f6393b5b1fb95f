/*
 * Registers the views of the end screens under the kind names used in authored window data. Each
 * kind with settings works in two stages: the outer function reads links and values from the JSON,
 * and returns a builder that later adds the component to the part named `at` and fills in its
 * fields. The builder captures what it needs by copy, so it does not depend on the JSON still
 * being there. Links are kept as names and looked up in the window being built.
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
#include "game/flow/screens/first_list_done_view.h"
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

void RegisterEndViewKinds(Authoring::KindRegistry<ViewBuilder>& registry) {
    using Engine::UI::Button;
    using Engine::UI::Text;

    // These three have one link and no other settings, so a setting name and a member pointer
    // describe them fully.
    RegisterLinkedView(registry, "PlayerPosition", "_placeText", &PlayerPosition::_placeText);
    RegisterLinkedView(registry, "EndGameView", "startGameButton", &EndGameView::startGameButton);
    RegisterLinkedView(registry, "NextLevelButtonView", "restartButton", &NextLevelButtonView::restartButton);
    registry.Register("LevelMoneyTextView", [](const JsonView& v, NameReferences&) -> ViewBuilder {
        ViewSettings s(v);
        const std::string label = s.Link("_moneyText");
        // A default-made view supplies the fallbacks, so the header stays the one place for them:
        // without `_showDelay` in the data the delay is 0.3.
        const LevelMoneyTextView defaults;
        const float showDelay = s.Number("_showDelay", defaults._showDelay);
        const float showTime = s.Number("_showTime", defaults._showTime);
        return [=](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            auto& view = ctx.Part(at).AddComponent<LevelMoneyTextView>();
            // The label is found per window, since a reference kept from one build would point
            // into that window's objects.
            view._moneyText = Find<Text>(ctx, label, at);
            view._showDelay = showDelay;
            view._showTime = showTime;
            return view;
        };
    });
    // texts: the title after an ordinary level ("level") and after the first list's last ("allDone").
    registry.Register("FirstListDoneView", [](const JsonView& v, NameReferences&) -> ViewBuilder {
        ViewSettings s(v);
        const std::string label = s.Link("_titleText");
        const FirstListDoneView defaults;
        // The JSON names are shorter than the fields: `level` fills levelDoneText and `allDone`
        // fills allDoneText.
        const std::string level = s.Text("level", defaults.levelDoneText);
        const std::string allDone = s.Text("allDone", defaults.allDoneText);
        return [=](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            auto& view = ctx.Part(at).AddComponent<FirstListDoneView>();
            view._titleText = Find<Text>(ctx, label, at);
            view.levelDoneText = level;
            view.allDoneText = allDone;
            return view;
        };
    });
    // texts: the label of each result by its name ("Lose", "TimeOver", "Crash", "Win").
    registry.Register("ResultReasonView", [](const JsonView& v, NameReferences&) -> ViewBuilder {
        ViewSettings s(v);
        const std::string label = s.Link("_reasonText");
        // Starts from a copy of the default table, so results the data leaves out keep their
        // labels.
        auto reasons = ResultReasonView{}.reasons;
        for (auto result : {Game::Managers::GameResult::Win, Game::Managers::GameResult::Lose,
                            Game::Managers::GameResult::Crash, Game::Managers::GameResult::TimeOver,
                            Game::Managers::GameResult::Stuck}) {
            const std::string name(Game::Managers::ToString(result));
            // Tested first because reading an absent name would put the empty fallback over the
            // default. With just "Lose" given, that one entry changes and the others stay.
            if (s.Texts().Has(name.c_str()))
                reasons[result] = s.Text(name.c_str(), "");
        }
        return [=](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            auto& view = ctx.Part(at).AddComponent<ResultReasonView>();
            view._reasonText = Find<Text>(ctx, label, at);
            view.reasons = reasons;
            return view;
        };
    });
}

}  // namespace Game::UI
