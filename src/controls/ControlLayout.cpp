/*
 * Lays stored size, opacity and place over what the scene gave a control. On each call reapply
 * notes the authored values once, applies the look, then either keeps the authored place or sets
 * the stored one; drag writes the keys that the next reapply reads. Stored places are relative to
 * the control's anchor while node positions are screen ones, so toScreen and toStored are used at
 * each crossing. The authored values must be noted before the control is moved or scaled, or
 * altered values would pass for the scene's.
 */
#include "controls/ControlLayout.h"

#include "platform/core/World.h"
#include "platform/store/PrefsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UiRect.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <string>

using namespace engine;

namespace control_layout {

namespace {

// The finite test comes first because std::clamp hands a NaN back unchanged. For kSize, a stored
// 2.0 gives 1.6 and a NaN gives 1.0.
float held(const PrefsStore& store, std::string_view key, const SettingRange& range) {
    const float v = store.getFloat(key, range.byDefault);
    if (!std::isfinite(v)) return range.byDefault;
    return std::clamp(v, range.least, range.most);
}

void noteAlphas(const SceneNode& node, Authored& authored) {
    if (auto* image = node.getComponent<Image>()) authored.alphas.emplace_back(*image, image->color.a);
    for (const SceneNode* child : node.children()) noteAlphas(*child, authored);
}

// Multiplies the authored values, not the current ones, so running every frame does not compound:
// alpha 0.8 at opacity 0.5 stays 0.4.
void applyLook(SceneNode& control, const Authored& authored, const Look& look) {
    const glm::vec3 scale{authored.scale.x * look.size, authored.scale.y * look.size, authored.scale.z};
    // Skipped when unchanged: a new scale re-places everything under the control.
    if (control.localScale() != scale) control.setLocalScale(scale);
    for (const auto& [image, alpha] : authored.alphas) {
        if (image) image->color.a = alpha * look.opacity;
    }
}

// A control at its scene's place, enlarged at the screen's edge, is kept
// whole; back at a size that fits it returns to that place.
void keepWhole(SceneNode& control, Authored& authored, const Look& look) {
    // While nudged is set, a control back at default size still goes on, so that the last branch
    // can return it to its place.
    if (look.size == kSize.byDefault && !authored.nudged) return;
    const glm::vec3 place = toScreen(control, *authored.place);
    const glm::vec3 whole = onScreen(control, place);
    if (whole != place) {
        control.setPosition(whole);
        authored.nudged = true;
    } else if (authored.nudged) {
        control.setPosition(place);
        authored.nudged = false;
    }
}

}  // namespace

Look storedLook(const PrefsStore& store, const Keys& keys) {
    return {held(store, keys.size, kSize), held(store, keys.opacity, kOpacity)};
}

glm::vec3 toScreen(const SceneNode& control, glm::vec3 stored) {
    return stored + glm::vec3(anchorShift(control, layoutAreaOf(control.world())), 0.0f);
}

glm::vec3 toStored(const SceneNode& control, glm::vec3 place) {
    return place - glm::vec3(anchorShift(control, layoutAreaOf(control.world())), 0.0f);
}

// Clamps the node's position as the centre of its rectangle; z passes through. With an area from 0
// to 1280 and a width of 100, x = 1270 becomes 1230.
glm::vec3 onScreen(const SceneNode& node, glm::vec3 place) {
    const LayoutArea area = layoutAreaOf(node.world());
    const SafeArea in = area.insets();
    const glm::vec2 from{in.left, in.bottom};
    const glm::vec2 to = area.shape.size - glm::vec2(in.right, in.top);
    const auto* rect = node.getComponent<UiRect>();
    const glm::vec2 half = rect ? rect->worldSize() * 0.5f : glm::vec2(0.0f);
    for (int axis = 0; axis < 2; ++axis) {
        const float low = from[axis] + half[axis];
        const float high = to[axis] - half[axis];
        // A rectangle larger than the area makes low exceed high, which clamp cannot take, so the
        // midpoint is used.
        place[axis] = low <= high ? glm::clamp(place[axis], low, high) : (from[axis] + to[axis]) * 0.5f;
    }
    return place;
}

glm::vec3 mirrored(const World& world, glm::vec3 place) {
    return {layoutAreaOf(world).shape.size.x - place.x, place.y, place.z};
}

void noteAuthored(const SceneNode& control, Authored& authored) {
    if (authored.place) return;
    authored.place = toStored(control, control.position());
    authored.scale = control.localScale();
    noteAlphas(control, authored);
}

void reapply(Component& self, SceneNode& control, Position& ButtonPosition, const Keys& keys, bool logFlag,
             Authored& authored) {
    noteAuthored(control, authored);
    PrefsStore& store = self.world().store();
    const Look look = storedLook(store, keys);
    applyLook(control, authored, look);
    ButtonPosition = Position{};
    const std::string flag = store.getString(keys.flag);
    if (flag != kCustomized) {
        keepWhole(control, authored, look);
        return;
    }
    // The stored place takes over, so an earlier nudge no longer describes where the control
    // stands.
    authored.nudged = false;
    if (logFlag) self.world().log().debug(flag);
    ButtonPosition[0] = store.getFloat(keys.x);
    ButtonPosition[1] = store.getFloat(keys.y);
    ButtonPosition[2] = store.getFloat(keys.z);
    glm::vec3 place = *authored.place;
    for (int axis = 0; axis < 3; ++axis) {
        // Each axis falls back alone: a NaN x takes the authored x while a finite y is still used.
        if (std::isfinite(ButtonPosition[axis])) place[axis] = ButtonPosition[axis];
    }
    control.setPosition(onScreen(control, toScreen(control, place)));
}

void storePlace(PrefsStore& store, const Keys& keys, glm::vec3 place) {
    store.setString(keys.flag, std::string(kCustomized));
    store.setFloat(keys.x, place.x);
    store.setFloat(keys.y, place.y);
    store.setFloat(keys.z, place.z);
}

void drag(Component& self, SceneNode& control, Position& ButtonPosition, const Keys& keys, const PointerEvent& event) {
    // Fitted to the screen before the control is read, so where both are one node the stored place
    // is the fitted one.
    self.node().setPosition(onScreen(self.node(), {event.position.x, event.position.y, 0.0f}));
    const glm::vec3 at = toStored(control, control.position());
    ButtonPosition = {at.x, at.y, at.z};
    storePlace(self.world().store(), keys, {ButtonPosition[0], ButtonPosition[1], ButtonPosition[2]});
}

void restorePlace(SceneNode& control, Authored& authored) {
    if (authored.place) control.setPosition(toScreen(control, *authored.place));
    authored.nudged = false;
}

void restoreLook(SceneNode& control, const Authored& authored) {
    if (authored.place) applyLook(control, authored, Look{});
}

// Deletes keys only. At default size reapply then leaves the control where it stands, so callers
// pair this with restorePlace.
void removePlace(World& world, const Keys& keys) {
    PrefsStore& store = world.store();
    for (std::string_view key : {keys.flag, keys.x, keys.y, keys.z}) store.deleteKey(key);
}

void removeLook(World& world, const Keys& keys) {
    PrefsStore& store = world.store();
    for (std::string_view key : {keys.size, keys.opacity}) store.deleteKey(key);
}

}  // namespace control_layout
