/*
 * Looks up each movable control's node in the loaded play screen by its slash-separated path, and
 * turns a missing node or rectangle into an error that names it.
 */
#include "content/ControlPlaces.h"

#include "content/DataFileError.h"

#include <fmt/format.h>

#include <string>

namespace content {

namespace {

const NodeSpec* find(const std::vector<NodeSpec>& nodes, std::string_view path) {
    const std::string_view first = path.substr(0, path.find('/'));
    for (const NodeSpec& n : nodes) {
        if (n.name != first) continue;
        // No slash left means this is the last step of the path.
        if (first.size() == path.size()) return &n;
        // The first sibling with the name decides; later ones of the same name are not searched.
        return find(n.children, path.substr(first.size() + 1));
    }
    return nullptr;
}

}  // namespace

const NodeSpec& controlSpec(const ScreenData& gamePlay, const LayoutControl& control) {
    const std::string path = fmt::format("{}/{}", kPlayPanel, control.path);
    const NodeSpec* n = find(gamePlay.nodes, path);
    if (!n) throw DataFileError(gamePlay.file, path, fmt::format("is missing: the {} control stands there", control.key));
    if (!n->rect) throw DataFileError(gamePlay.file, path + ".rect", fmt::format("is missing: the {} control's place", control.key));
    return *n;
}

ControlPlace authoredPlace(const ScreenData& gamePlay, const LayoutControl& control) {
    const NodeSpec& n = controlSpec(gamePlay, control);
    // controlSpec has already refused a node without a rect, so it can be read directly.
    return {n.rect->at, n.rect->size, n.anchor};
}

void checkControlPlaces(const ScreenData& gamePlay) {
    // The places are discarded; the call matters for its throw at the first bad control.
    for (const LayoutControl& c : kLayoutControls) authoredPlace(gamePlay, c);
}

}  // namespace content
