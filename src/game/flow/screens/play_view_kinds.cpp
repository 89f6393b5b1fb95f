/*
 * Registers builders for the views of the play-time screen, keyed by the kind name used in the
 * authored JSON. A builder works in two stages: the registered function reads links and settings
 * from the JSON and returns a closure, and that closure, run with a window's build context, adds
 * the view component and fills its fields. Because the closure runs after the first stage has
 * returned, it captures its values by copy. Links stay plain names until then and are resolved to
 * elements through the context.
 */
#include <stdexcept>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/joystick_zone.h"
#include "engine/ui/text.h"
#include "game/authoring/json_view.h"
#include "game/authoring/name_reference.h"
#include "game/base/joystick_view.h"
#include "game/flow/screens/end_views.h"
#include "game/flow/screens/home_views.h"
#include "game/flow/screens/interact_button.h"
#include "game/flow/screens/keys_view.h"
#include "game/flow/screens/level_clock_view.h"
#include "game/flow/screens/mute_toggle_view.h"
#include "game/flow/screens/off_screen_arrow_view.h"
#include "game/flow/screens/pause_control_view.h"
#include "game/flow/screens/pause_menu_view.h"
#include "game/flow/screens/play_views.h"
#include "game/flow/screens/result_reason_view.h"
#include "game/flow/screens/threat_arrows_view.h"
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

using Engine::UI::Button;
using Engine::UI::Text;

// What the HUD shows: badges at the screen's edge, the keys carried, the clock.
void RegisterHudKinds(Authoring::KindRegistry<ViewBuilder>& registry) {
    // numbers: "edgeMargin", the badges' distance from the screen's edge in reference units.
    registry.Register("ThreatArrowsView", [](const JsonView& v, NameReferences&) -> ViewBuilder {
        ViewSettings s(v);
        // The fallback is read from a default-constructed view, so the default margin is kept in
        // one place, the class itself.
        const float margin = s.Number("edgeMargin", ThreatArrowsView{}.edgeMargin);
        // Copies margin, because the settings reader is a local that is gone when the closure
        // runs.
        return [=](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            auto& view = ctx.Part(at).AddComponent<ThreatArrowsView>();
            view.edgeMargin = margin;
            return view;
        };
    });
    registry.Register("KeysView", [](const JsonView& v, NameReferences&) -> ViewBuilder {
        ViewSettings s(v);
        // Only the names are read here; the components are looked up in the closure, where a
        // window context exists.
        const std::string label = s.Link("_keysText"), panel = s.Link("_panel");
        return [=](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            auto& view = ctx.Part(at).AddComponent<KeysView>();
            view._keysText = Find<Engine::UI::Text>(ctx, label, at);
            view._panel = Find<Engine::UI::Image>(ctx, panel, at);
            return view;
        };
    });
    // The clock object is shown and hidden; it must be another element than the view's own.
    registry.Register("LevelClockView", [](const JsonView& v, NameReferences&) -> ViewBuilder {
        ViewSettings s(v);
        const std::string label = s.Link("_clockText"), shown = s.Link("clockObject");
        // Compares the names while the settings are read, so the mistake is reported before a
        // window is built from them.
        if (shown == v.String("name"))
            v.Problem("a LevelClockView needs links.clockObject, an element below its own");
        // One default view supplies the fallback for the four settings below.
        const LevelClockView defaults;
        const float warnTime = s.Number("warnTime", defaults.warnTime);
        const float pulseScale = s.Number("pulseScale", defaults.pulseScale);
        const glm::vec4 normal = v.Color("normalColor", defaults.normalColor);
        const glm::vec4 warn = v.Color("warnColor", defaults.warnColor);
        return [=](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            auto& view = ctx.Part(at).AddComponent<LevelClockView>();
            view._clockText = Find<Text>(ctx, label, at);
            // The reference is to the element itself rather than to a component on it, so it goes
            // through Part instead of Find.
            view.clockObject = Engine::Ref<Engine::GameObject>(&ctx.Part(shown));
            view.warnTime = warnTime;
            view.pulseScale = pulseScale;
            view.normalColor = normal;
            view.warnColor = warn;
            return view;
        };
    });
}

// What the player presses: the sound toggle, the interact button, the stick.
void RegisterControlKinds(Authoring::KindRegistry<ViewBuilder>& registry) {
    registry.Register("MuteToggleView", [](const JsonView& v, NameReferences&) -> ViewBuilder {
        ViewSettings s(v);
        const std::string button = s.Link("toggleButton"), label = s.Link("stateText");
        // Supplies the two state texts that the JSON leaves out.
        const MuteToggleView defaults;
        const std::string on = s.Text("soundOnText", defaults.soundOnText);
        const std::string off = s.Text("soundOffText", defaults.soundOffText);
        // Both texts are captured as strings and copied into the view, so the closure can be run
        // more than once.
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
        // The same check as for LevelClockView: the object that is switched must not carry the
        // view that switches it.
        if (shown == v.String("name"))
            v.Problem("an InteractButton needs links.buttonObject, an element below its own");
        return [=](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            auto& view = ctx.Part(at).AddComponent<InteractButton>();
            view._attachedButton = Find<Button>(ctx, button, at);
            // As with the clock object, the whole element is referenced, while the button
            // component is linked separately above.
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
        const bool floating = v.Bool("floating", true);
        // Stays empty without a "landscape" entry, and that empty value is what the stick then
        // receives.
        std::optional<Engine::UI::StickPlacement> landscape;
        // An entry that is present supplies both the anchor and the position; neither has a
        // fallback here.
        if (const JsonView l = v.Optional("landscape"); !l.IsNull())
            landscape = Engine::UI::StickPlacement{l.Vec2("anchor"), l.Vec2("position")};
        return [=](const WindowBuildContext& ctx, const std::string& at) -> WindowView& {
            // Unlike the other kinds in this file, the component goes on the window's object and
            // not on the element at `at`; that name still serves for the stick's lookup.
            auto& view = ctx.WindowObject().AddComponent<JoystickView>();
            view.Joystick = Find<Engine::UI::Joystick>(ctx, stick, at);
            // These settings belong to the Joystick component, not to the view, so the stick's
            // link has to be resolved first.
            view.Joystick->floating = floating;
            view.Joystick->landscapePlacement = landscape;
            // When both links name the same element, no JoystickZone is added and the stick's zone
            // is left as it was.
            if (zone != stick) {
                Engine::GameObject& area = ctx.Part(zone);
                // The link is made in both directions: the stick gets the zone's rectangle, and
                // the zone component gets the stick.
                view.Joystick->zone =
                    Engine::Ref<Engine::UI::RectTransform>(area.GetComponent<Engine::UI::RectTransform>());
                area.AddComponent<Engine::UI::JoystickZone>().stick = view.Joystick;
            }
            return view;
        };
    });
}

}  // namespace

// Fills one registry from both groups; a new play-screen kind has to be added to one of them to be
// registered by this call.
void RegisterPlayViewKinds(Authoring::KindRegistry<ViewBuilder>& registry) {
    RegisterHudKinds(registry);
    RegisterControlKinds(registry);
}

}  // namespace Game::UI
