// `hold` and `release`: a finger kept on a node (the fire button, the movement
// stick) while the scenario runs frames, and let go later. Each held node
// takes the lowest free pointer id, so a stick and a button can be held at
// once. `release X Y` with pixels is the person's mouse (ScriptHostCommands.cpp).
#include "app/ScriptPlayer.h"
#include "app/NumberText.h"

#include "platform/core/World.h"
#include "platform/runtime/Engine.h"
#include "platform/ui/UiRect.h"
#include "platform/ui/UiSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <sstream>

using namespace engine;

namespace app {

std::optional<std::string> ScriptPlayer::hold(const ScriptCommand& cmd) {
    const std::string& path = cmd.words[1];
    SceneNode* node = engine_.world().findByPath(path);
    if (!node) return fmt::format("no node at {}", path);
    auto* rect = node->getComponent<UiRect>();
    if (!rect) return fmt::format("{} is not on screen (no UiRect)", path);
    if (held_.contains(path)) return fmt::format("{} is held already", path);
    if (!node->activeInHierarchy()) return fmt::format("{} is not active, so it cannot be held", path);
    SceneNode* receiver = engine_.ui().hitTest(engine_.world(), rect->centre());
    if (!receiver || !receiver->isDescendantOf(*node))
        return fmt::format("{} is covered at its centre by {}", path, receiver ? receiver->path() : "nothing");
    glm::vec2 offset{0.0f};
    if (!cmd.text.empty()) {  // DX DY, checked when the script was read
        std::istringstream words(cmd.text);
        std::string dx;
        std::string dy;
        words >> dx >> dy;
        offset = {static_cast<float>(toNumber(dx).value()), static_cast<float>(toNumber(dy).value())};
    }
    int id = 0;
    while (std::any_of(held_.begin(), held_.end(), [id](const auto& h) { return h.second.pointerId == id; })) ++id;
    const glm::vec2 at = rect->centre();
    engine_.input().queuePointer(PointerPhase::Down, at, id);
    if (offset != glm::vec2(0.0f)) engine_.input().queuePointer(PointerPhase::Move, at + offset, id);
    held_[path] = HeldPointer{id, at + offset};
    return std::nullopt;
}

std::optional<std::string> ScriptPlayer::release(const ScriptCommand& cmd) {
    const std::string& first = cmd.words[1];
    if (toNumber(first)) {
        // The pixel form: release X Y.
        ScriptCommand pixels = cmd;
        pixels.words = {"release", first, cmd.text};
        pixels.text.clear();
        return playMouseButton(pixels);
    }
    const auto it = held_.find(first);
    if (it == held_.end()) return fmt::format("{} is not held", first);
    engine_.input().queuePointer(PointerPhase::Up, it->second.at, it->second.pointerId);
    held_.erase(it);
    return std::nullopt;
}

}  // namespace app
