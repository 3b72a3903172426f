/*
 * Edits one line of text and passes the new text to onValueChanged after each change.
 */
#include "platform/ui/InputField.h"

namespace engine {

void InputField::setText(std::string text) {
    // Stops a callback that sets the same text again from recursing.
    if (text == text_) return;
    text_ = std::move(text);
    if (onValueChanged) onValueChanged(text_);
}

void InputField::type(std::string_view characters) {
    for (char ch : characters) {
        // With a limit of 3 and "ab" held, typing "cde" adds only "c".
        if (characterLimit > 0 && static_cast<int>(text_.size()) >= characterLimit) break;
        if (ch == '\n' || ch == '\r') continue;  // one line
        text_.push_back(ch);
        if (onValueChanged) onValueChanged(text_);
    }
}

void InputField::backspace() {
    if (text_.empty()) return;
    text_.pop_back();
    if (onValueChanged) onValueChanged(text_);
}

}  // namespace engine
