#include "game/content/screen_builder.h"

#include <stdexcept>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "game/content/game_content.h"
#include "game/flow/screens/end_views.h"
#include "game/flow/screens/home_views.h"
#include "game/base/joystick_view.h"
#include "game/flow/screens/play_views.h"
#include "windowed_ui/extensions/transition_extension.h"

namespace Game::Content {
namespace {

using WindowedUI::Core::WindowBuildContext;
using WindowedUI::Core::WindowView;

Engine::UI::TextAlignment AlignmentOf(const std::string& a) {
    if (a == "left")
        return Engine::UI::TextAlignment::Left;
    if (a == "right")
        return Engine::UI::TextAlignment::Right;
    if (a == "top")
        return Engine::UI::TextAlignment::Top;
    if (a == "bottom")
        return Engine::UI::TextAlignment::Bottom;
    return Engine::UI::TextAlignment::Center;
}

// The component a view field names: the element called `element.links[field]`.
template <class T>
Engine::Ref<T> Link(const WindowBuildContext& ctx, const ElementDesc& element, const std::string& field) {
    auto it = element.links.find(field);
    const std::string& name = it == element.links.end() ? element.name : it->second;
    T* found = ctx.Part(name).GetComponent<T>();
    if (!found)
        throw std::invalid_argument("element '" + name + "' named by '" + element.name + "." + field +
                                    "' has no " + typeid(T).name());
    return Engine::Ref<T>(found);
}

float Number(const ElementDesc& e, const std::string& key, float fallback) {
    auto it = e.numbers.find(key);
    return it == e.numbers.end() ? fallback : it->second;
}

std::string TextSetting(const ElementDesc& e, const std::string& key, const std::string& fallback) {
    auto it = e.texts.find(key);
    return it == e.texts.end() ? fallback : it->second;
}

WindowView& MakeView(const WindowBuildContext& ctx, const ElementDesc& e) {
    Engine::GameObject& at = ctx.Part(e.name);
    const std::string& v = e.view;
    if (v == "StartControllerView") {
        auto& view = at.AddComponent<UI::StartControllerView>();
        view.startButton = Link<Engine::UI::Button>(ctx, e, "startButton");
        view.countdownText = Link<Engine::UI::Text>(ctx, e, "countdownText");
        view.playTimeWindowName = TextSetting(e, "playTimeWindowName", view.playTimeWindowName);
        view.homeWindowName = TextSetting(e, "homeWindowName", view.homeWindowName);
        return view;
    }
    if (v == "StartGameView") {
        auto& view = at.AddComponent<UI::StartGameView>();
        view.startGameButton = Link<Engine::UI::Button>(ctx, e, "startGameButton");
        return view;
    }
    if (v == "CurrentLevelView") {
        auto& view = at.AddComponent<UI::CurrentLevelView>();
        view._levelText = Link<Engine::UI::Text>(ctx, e, "_levelText");
        return view;
    }
    if (v == "MoneyView") {
        auto& view = at.AddComponent<UI::MoneyView>();
        view._moneyText = Link<Engine::UI::Text>(ctx, e, "_moneyText");
        view.changeDuration = Number(e, "changeDuration", view.changeDuration);
        return view;
    }
    if (v == "HintView") {
        if (!at.GetComponent<Engine::UI::CanvasGroup>())
            at.AddComponent<Engine::UI::CanvasGroup>().SetAlpha(0.0f);
        auto& view = at.AddComponent<UI::HintView>();
        view._canvasGroup = Engine::Ref<Engine::UI::CanvasGroup>(at.GetComponent<Engine::UI::CanvasGroup>());
        view._duration = Number(e, "_duration", view._duration);
        view._showDuration = Number(e, "_showDuration", view._showDuration);
        return view;
    }
    if (v == "PlayerPosition") {
        auto& view = at.AddComponent<UI::PlayerPosition>();
        view._placeText = Link<Engine::UI::Text>(ctx, e, "_placeText");
        return view;
    }
    if (v == "EndGameView") {
        auto& view = at.AddComponent<UI::EndGameView>();
        view.startGameButton = Link<Engine::UI::Button>(ctx, e, "startGameButton");
        return view;
    }
    if (v == "NextLevelButtonView") {
        auto& view = at.AddComponent<UI::NextLevelButtonView>();
        view.restartButton = Link<Engine::UI::Button>(ctx, e, "restartButton");
        return view;
    }
    if (v == "LevelMoneyTextView") {
        auto& view = at.AddComponent<UI::LevelMoneyTextView>();
        view._moneyText = Link<Engine::UI::Text>(ctx, e, "_moneyText");
        view._showDelay = Number(e, "_showDelay", view._showDelay);
        view._showTime = Number(e, "_showTime", view._showTime);
        return view;
    }
    if (v == "JoystickView") {
        auto& view = ctx.WindowObject().AddComponent<UI::JoystickView>();
        view.Joystick = Link<Engine::UI::Joystick>(ctx, e, "Joystick");
        return view;
    }
    throw std::invalid_argument("element '" + e.name + "': the view '" + v + "' cannot be built here");
}

void CollectViews(const std::vector<ElementDesc>& elements, std::vector<WindowedUI::Core::ViewFactory>& out) {
    for (const ElementDesc& e : elements) {
        if (!e.view.empty()) {
            const ElementDesc copy = e;
            out.push_back(
                [copy](const WindowBuildContext& ctx) -> WindowView& { return MakeView(ctx, copy); });
        }
        CollectViews(e.children, out);
    }
}

}  // namespace

Engine::UI::ElementDescription ScreenBuilder::Element(const ElementDesc& e) {
    Engine::UI::ElementDescription d;
    d.name = e.name;
    d.anchorMin = e.anchorMin;
    d.anchorMax = e.anchorMax;
    d.pivot = e.pivot;
    d.position = glm::vec3(e.position, 0.0f);
    d.size = e.size;
    d.active = e.active;
    if (e.kind == "image" || e.kind == "button" || e.kind == "joystick" ||
        (e.kind == "panel" && e.color.a < 1.0f)) {
        Engine::UI::ImageDescription image;
        image.color = e.color;
        image.sprite = e.sprite;
        d.image = image;
    }
    if (e.kind == "text") {
        Engine::UI::TextDescription text;
        text.text = e.text;
        text.fontSize = e.fontSize;
        text.color = e.color;
        text.alignment = AlignmentOf(e.align);
        d.text = text;
    }
    if (e.kind == "button")
        d.button = Engine::UI::ButtonDescription{};
    if (e.kind == "joystick") {
        Engine::UI::JoystickDescription stick;
        stick.knob = e.name + "Knob";
        d.joystick = stick;
        Engine::UI::ElementDescription knob;
        knob.name = stick.knob;
        knob.size = e.size * 0.4f;
        Engine::UI::ImageDescription knobImage;
        knobImage.color = glm::vec4(1.0f, 1.0f, 1.0f, std::min(1.0f, e.color.a * 2.0f));
        knobImage.raycastTarget = false;
        if (!e.sprite.empty())
            knobImage.sprite = "circle";
        knob.image = knobImage;
        d.children.push_back(knob);
    }
    for (const ElementDesc& c : e.children)
        d.children.push_back(Element(c));
    return d;
}

WindowedUI::Core::RootDescription ScreenBuilder::Describe(const GameContent& content) {
    WindowedUI::Core::RootDescription root;
    root.name = "MainUI";
    root.isMain = true;
    for (const WindowDesc& w : content.Descriptions().catalog.ui.windows) {
        WindowedUI::Core::WindowDescription window;
        window.layout = WindowedUI::Core::StretchedWindowLayout(w.name);
        window.layout.canvasGroup = Engine::UI::CanvasGroupDescription{};
        window.showByDefault = w.startsActive;
        for (const ElementDesc& e : w.elements)
            window.layout.children.push_back(Element(e));
        CollectViews(w.elements, window.views);
        WindowedUI::Core::Transition* open = content.FindTransition(w.openTransition);
        WindowedUI::Core::Transition* close = content.FindTransition(w.closeTransition);
        if (open || close) {
            window.extensions.push_back(
                [open, close](const WindowBuildContext& ctx) -> WindowedUI::Core::WindowExtension& {
                    auto& ext =
                        ctx.WindowObject().AddComponent<WindowedUI::Extensions::TransitionExtension>();
                    ext.openTransition = open;
                    ext.closeTransition = close;
                    auto usage = WindowedUI::Core::ExtensionUsageMethod::None;
                    if (open)
                        usage = usage | WindowedUI::Core::ExtensionUsageMethod::BeforeOpen;
                    if (close)
                        usage = usage | WindowedUI::Core::ExtensionUsageMethod::BeforeClose;
                    ext.SetExtensionUsageMethod(usage);
                    return ext;
                });
        }
        root.windows.push_back(std::move(window));
    }
    return root;
}

}  // namespace Game::Content
