#pragma once
// SeparatorAttribute: a heading for the scene editor between field groups;
// it has no effect while the game runs.

#include <string>
#include <utility>

class SeparatorAttribute {
public:
    SeparatorAttribute() = default;
    explicit SeparatorAttribute(std::string text) : title(std::move(text)) {}

    const std::string title;
};
