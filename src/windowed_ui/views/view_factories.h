#pragma once

#include <stdexcept>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "windowed_ui/core/window_builder.h"
#include "windowed_ui/views/close_window_button.h"
#include "windowed_ui/views/open_window_button.h"
#include "windowed_ui/views/text_view.h"

namespace WindowedUI::Views {

/// Factories for `WindowDescription::views` that put the standard views on a named part.

/// A button view of type T on `part`, attached to the part's canvas button. Throws
/// std::invalid_argument naming the part when it has no button.
template <class T>
Core::ViewFactory ButtonViewOn(std::string part) {
    return [part](const Core::WindowBuildContext& c) -> Core::WindowView& {
        Engine::GameObject& o = c.Part(part);
        auto* button = o.GetComponent<Engine::UI::Button>();
        if (!button)
            throw std::invalid_argument("Part \"" + part + "\" has no button for its button view");
        T& view = o.AddComponent<T>();
        view._attachedButton = button;
        return view;
    };
}

/// A close button on `part`.
inline Core::ViewFactory CloseWindowButtonOn(std::string part) {
    return ButtonViewOn<CloseWindowButton>(part);
}

/// An open button on `part` that opens `window` by name (or, with `ByReference`, the window of
/// that name resolved while building) with `method`.
inline Core::ViewFactory OpenWindowButtonOn(
    std::string part, std::string window, Core::OpenMethod method,
    WindoewReferenceMethod reference = WindoewReferenceMethod::ByName) {
    return [=](const Core::WindowBuildContext& c) -> Core::WindowView& {
        auto& view = static_cast<OpenWindowButton&>(ButtonViewOn<OpenWindowButton>(part)(c));
        view._openMethod = method;
        view._referenceMethod = reference;
        view._windowName = window;
        if (reference == WindoewReferenceMethod::ByReference)
            view._windowReference = &c.Window(window);
        return view;
    };
}

/// A text view of type T on `part`, attached to the part's label. Throws
/// std::invalid_argument naming the part when it has no label.
template <class T>
Core::ViewFactory TextViewOn(std::string part) {
    return [part](const Core::WindowBuildContext& c) -> Core::WindowView& {
        Engine::GameObject& o = c.Part(part);
        auto* text = o.GetComponent<Engine::UI::Text>();
        if (!text)
            throw std::invalid_argument("Part \"" + part + "\" has no text label for its text view");
        T& view = o.AddComponent<T>();
        view.SetAttachedText(text);
        return view;
    };
}

}  // namespace WindowedUI::Views
