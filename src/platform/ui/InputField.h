#pragma once
// A one-line text input field. Typing appends characters up to
// characterLimit (0: no limit); setText replaces the text as code does.

#include "platform/core/Component.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class InputField : public Copyable<InputField> {
public:
    int characterLimit = 0;
    std::string placeholder;
    std::function<void(const std::string&)> onValueChanged;

    const std::string& text() const { return text_; }
    void setText(std::string text);

    // As a player types: each character in turn, the limit honoured.
    void type(std::string_view characters);
    void backspace();

private:
    std::string text_;
};

}  // namespace engine
