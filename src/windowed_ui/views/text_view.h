#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "windowed_ui/core/window_view.h"

namespace WindowedUI::Views {

/// A view that puts a string or a number on a text label.
class TextView : public Core::WindowView {
  public:
    /// Authoring: the label this view writes.
    void SetAttachedText(Engine::UI::Text* text) { _attachedText = text; }

  protected:
    /// Sets the label's text. Throws std::logic_error naming the view's object without a label.
    virtual void SetText(const std::string& text);
    /// The number in its shortest round-trip form ("5", "0.25") through `SetText(string)`,
    /// so an override also applies to numbers.
    void SetText(int value);
    void SetText(float value);
    void SetText(const char* text) { SetText(std::string(text)); }

    Engine::Ref<Engine::UI::Text> _attachedText;
};

/// A text view with a fixed prefix and suffix around every text.
class FormatedTextView : public TextView {
  public:
    std::string prefix;
    std::string suffix;

  protected:
    using TextView::SetText;
    void SetText(const std::string& text) override;
};

}  // namespace WindowedUI::Views
