#pragma once
// UiRect: makes a node a screen-space rectangle. The node's world position is
// the rectangle's centre in screen pixels (origin bottom-left); `size` is its
// width and height in pixels before the node's world scale.

#include "platform/core/Component.h"

#include <glm/vec2.hpp>

namespace engine {

class UiRect : public Copyable<UiRect> {
public:
    UiRect() = default;
    explicit UiRect(glm::vec2 sizePixels) : size(sizePixels) {}

    glm::vec2 size{100.0f, 100.0f};
    bool raycastTarget = true;  // takes presses; labels over buttons usually turn this off

    glm::vec2 centre() const;
    glm::vec2 worldSize() const;
    bool contains(glm::vec2 screenPoint) const;
};

// Marks the root of a screen-space overlay. Higher sortOrder draws (and takes presses) on top.
class Canvas : public Copyable<Canvas> {
public:
    int sortOrder = 0;
};

// Orders a node (with all under it) among its siblings: a higher layer draws,
// and takes presses, over a lower one; siblings of one layer keep their tree
// order, and a node without a DrawLayer is layer 0. So panels authored first
// can stand over what is added to their parent later (the level's controls).
class DrawLayer : public Copyable<DrawLayer> {
public:
    DrawLayer() = default;
    explicit DrawLayer(int n) : layer(n) {}
    int layer = 0;
};

}  // namespace engine
