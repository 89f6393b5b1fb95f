/*
 * Translates authored window descriptions into the plain description structures that the window
 * builder consumes; no UI object is created while it runs. For each window, one pass turns the
 * element tree into nested canvas descriptions, and a second pass over the same tree gathers the
 * view factories. Factories for views and transitions are stored as callbacks that run later with
 * a build context, so they carry their own copies of names and pointers.
 */
#include "game/content/screen_builder.h"


#include "engine/core/game_object.h"
#include "game/base/sounds.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "game/content/game_content.h"
#include "windowed_ui/extensions/transition_extension.h"

namespace Game::Content {
namespace {

using WindowedUI::Core::WindowBuildContext;
using WindowedUI::Core::WindowView;

// Any other word, including an empty one, falls through to centred text, so a misspelt alignment
// raises no error here.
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

// Walks the tree depth first, which puts a parent's factory ahead of those of its children.
// Elements without a view are still descended into.
void CollectViews(const std::vector<ElementDesc>& elements, std::vector<WindowedUI::Core::ViewFactory>& out) {
    for (const ElementDesc& e : elements) {
        if (e.buildView) {
            // The builder and the name are copied because the factory runs after this loop has
            // ended and must not refer back to the element.
            const ViewBuilder build = e.buildView;
            const std::string at = e.name;
            out.push_back([build, at](const WindowBuildContext& ctx) -> WindowView& { return build(ctx, at); });
        }
        CollectViews(e.children, out);
    }
}

}  // namespace

// Recurses through the children, so one call yields the whole subtree. The kind decides which
// optional parts are filled in; an unknown kind still gives a bare element with its layout and
// children.
Engine::UI::ElementDescription ScreenBuilder::Element(const ElementDesc& e) {
    Engine::UI::ElementDescription d;
    d.name = e.name;
    d.anchorMin = e.anchorMin;
    d.anchorMax = e.anchorMax;
    d.pivot = e.pivot;
    d.position = glm::vec3(e.position, 0.0f);
    d.size = e.size;
    d.active = e.active;
    // A panel gets an image only when its alpha is below 1; at exactly 1 it stays a bare container
    // without a picture.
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
        d.button = Engine::UI::ButtonDescription{.clickSound = std::string(Game::Sounds::kButton)};
    if (e.kind == "joystick") {
        Engine::UI::JoystickDescription stick;
        // The stick refers to its knob by name, so this name and that of the child element below
        // must stay the same.
        stick.knob = e.name + "Knob";
        d.joystick = stick;
        Engine::UI::ElementDescription knob;
        knob.name = stick.knob;
        // The knob is 40% of the base, so a base 200 wide gets a knob 80 wide. Its alpha is
        // doubled and capped: 0.3 becomes 0.6, while 0.7 becomes 1.
        knob.size = e.size * 0.4f;
        Engine::UI::ImageDescription knobImage;
        knobImage.color = glm::vec4(1.0f, 1.0f, 1.0f, std::min(1.0f, e.color.a * 2.0f));
        knobImage.raycastTarget = false;
        if (!e.sprite.empty())
            knobImage.sprite = "circle";
        knob.image = knobImage;
        // Added before the authored children, so the knob comes first in the child list.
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
            // Added only when at least one transition was found. The lambda keeps bare pointers
            // obtained from the content, which therefore has to outlive the description and the
            // windows built from it.
            window.extensions.push_back(
                [open, close](const WindowBuildContext& ctx) -> WindowedUI::Core::WindowExtension& {
                    auto& ext =
                        ctx.WindowObject().AddComponent<WindowedUI::Extensions::TransitionExtension>();
                    ext.openTransition = open;
                    ext.closeTransition = close;
                    // One flag is added per transition present: with only an opening one the
                    // result is BeforeOpen, with both it is BeforeOpen and BeforeClose combined.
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
