#pragma once
// Comparing two pictures as a person would: the same size, and no more than
// a few scattered pixels visibly off. Used to hold the renderer to the
// picture it drew before a change, and two GL contexts to each other.

#include "platform/render/Renderer.h"

#include <string>

namespace testing_support {

struct PictureDiff {
    bool sameSize = false;
    int pixels = 0;       // pixels compared
    int differing = 0;    // pixels with a channel off by more than the tolerance
    int largest = 0;      // the largest channel difference anywhere, 0-255
    int worstX = 0, worstY = 0;  // where it is, top-left origin
};

// `tolerance`: a channel difference up to this counts as the same colour.
PictureDiff comparePictures(const engine::render::Screenshot& a, const engine::render::Screenshot& b,
                            int tolerance);

// An RGBA PNG as a Screenshot (top row first, alpha 255); empty, with the
// reason in `error`, when it cannot be read.
engine::render::Screenshot loadPng(const std::string& path, std::string* error = nullptr);

// Where `a` and `b` differ beyond `tolerance` in red, elsewhere `a` darkened: for a person to look at.
engine::render::Screenshot differenceImage(const engine::render::Screenshot& a, const engine::render::Screenshot& b,
                                           int tolerance);

}  // namespace testing_support
