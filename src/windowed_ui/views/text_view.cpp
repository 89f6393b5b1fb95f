/*
 * Writes strings and numbers to an attached label; numbers are converted first and then go through
 * the virtual string overload.
 */
#include "windowed_ui/views/text_view.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/game_object.h"

namespace WindowedUI::Views {

void TextView::SetText(const std::string& text) {
    Engine::UI::Text* label = _attachedText.Get();
    if (!label)
        throw std::logic_error("Text view on \"" + gameObject().Name() + "\" has no text label attached");
    label->text = text;
}

void TextView::SetText(int value) {
    SetText(std::to_string(value));
}
void TextView::SetText(float value) {
    SetText(fmt::format("{}", value));
}

void FormatedTextView::SetText(const std::string& text) {
    // The qualified call reaches the base's label write; an unqualified one would call this
    // override again without end.
    TextView::SetText(prefix + text + suffix);
}

}  // namespace WindowedUI::Views
