/*
 * Shifts anchored nodes from their place on the authored screen to the matching place on the
 * current one. layoutAreaOf gathers the screen shape and banner strip, shift turns them into an
 * offset for the anchor's edge, and place applies that offset to the remembered authored position.
 * SafeAreaLayout repeats this for every anchor when the area or the scene has changed.
 */
#include "platform/ui/SafeArea.h"

#include "platform/ads/AdService.h"
#include "platform/core/World.h"
#include "platform/ui/UiRect.h"

#include <cmath>

namespace engine {

namespace {

enum class Across { Left, Centre, Right };
enum class Along { Bottom, Middle, Top };

struct Sides {
    Across across;
    Along along;
};

Sides sidesOf(SafeAreaAnchor::Edge edge) {
    using Edge = SafeAreaAnchor::Edge;
    switch (edge) {
        case Edge::Top: return {Across::Centre, Along::Top};
        case Edge::Bottom: return {Across::Centre, Along::Bottom};
        case Edge::Left: return {Across::Left, Along::Middle};
        case Edge::Right: return {Across::Right, Along::Middle};
        case Edge::TopLeft: return {Across::Left, Along::Top};
        case Edge::TopRight: return {Across::Right, Along::Top};
        case Edge::BottomLeft: return {Across::Left, Along::Bottom};
        case Edge::BottomRight: return {Across::Right, Along::Bottom};
        // Fill and Cover are centred like Middle; place handles their growth.
        case Edge::Middle:
        case Edge::Fill:
        case Edge::Cover: break;
    }
    return {Across::Centre, Along::Middle};
}

}  // namespace

SafeArea safeAreaOf(const AdService& ads) {
    SafeArea area;
    if (!ads.bannerShown()) return area;
    (ads.bannerPosition() == BannerPosition::Top ? area.top : area.bottom) = ads.bannerHeight();
    return area;
}

LayoutArea layoutAreaOf(const World& world) {
    LayoutArea area{world.screenShape(), {}};
    if (world.hasAds()) area.ads = safeAreaOf(world.ads());
    return area;
}

SafeArea SafeAreaAnchor::insetsIn(const LayoutArea& area) const {
    // Cover ignores clears: without insets it centres on the screen itself.
    if (edge == Edge::Cover) return {};
    switch (clears) {
        case Clears::InsetsAndBanner: return area.insets();
        case Clears::Insets: return area.shape.insets;
        case Clears::Nothing: break;
    }
    return {};
}

glm::vec2 SafeAreaAnchor::shift(const LayoutArea& area) const {
    const glm::vec2 extra = area.shape.size - kAuthoredScreen;
    const SafeArea in = insetsIn(area);
    const Sides sides = sidesOf(edge);
    glm::vec2 s{0.0f};
    switch (sides.across) {
        case Across::Left: s.x = in.left; break;
        // On a 1600-wide screen with a left inset of 40, extra.x is 320 and the shift 180:
        // authored centre 640 lands on 820, midway between 40 and 1600.
        case Across::Centre: s.x = (extra.x + in.left - in.right) * 0.5f; break;
        case Across::Right: s.x = extra.x - in.right; break;
    }
    switch (sides.along) {
        case Along::Bottom: s.y = in.bottom; break;
        case Along::Middle: s.y = (extra.y + in.bottom - in.top) * 0.5f; break;
        case Along::Top: s.y = extra.y - in.top; break;
    }
    return s;
}

glm::vec2 anchorShift(const SceneNode& node, const LayoutArea& area) {
    // The nearest anchor's shift is already the total, because place subtracts whatever the
    // anchors above it contribute.
    for (const SceneNode* at = &node; at; at = at->parent()) {
        if (const auto* anchor = at->getComponent<SafeAreaAnchor>()) return anchor->shift(area);
    }
    return glm::vec2(0.0f);
}

void SafeAreaAnchor::awake() { place(layoutAreaOf(world())); }

void SafeAreaAnchor::place(const LayoutArea& area) {
    auto* rect = node().getComponent<UiRect>();
    // Captured once, before the first move. Later placements start from these values, so shifts do
    // not add up from one to the next.
    if (!authoredKnown_) {
        authored_ = node().localPosition();
        if (rect) authoredSize_ = rect->size;
        authoredKnown_ = true;
    }
    const SceneNode* parent = node().parent();
    const glm::vec2 fromParent = parent ? anchorShift(*parent, area) : glm::vec2(0.0f);
    // The parent already carries this node along. If the parent shifts by 40 and this edge needs
    // 320, the node itself moves 280.
    const glm::vec2 by = shift(area) - fromParent;
    node().setLocalPosition(authored_ + glm::vec3(by, 0.0f));
    if ((edge == Edge::Fill || edge == Edge::Cover) && rect) {
        // Centred on the safe area yet covering the whole screen, whatever the insets.
        const SafeArea in = insetsIn(area);
        // Centring between unequal insets pulls the rect off the screen's centre, so it needs
        // their difference as extra size. In the 1600-wide case a 1280-wide backdrop grows to 1640
        // and, centred on 820, spans 0 to 1640.
        const glm::vec2 uneven{std::abs(in.left - in.right), std::abs(in.bottom - in.top)};
        rect->size = authoredSize_ + (area.shape.size - kAuthoredScreen) + uneven;
    }
}

void SafeAreaAnchor::mirror(const LayoutArea& area) {
    // The authored place must be captured before it is flipped; otherwise the place call below
    // would overwrite the flipped value.
    if (!authoredKnown_) place(area);
    // An authored x of 100 becomes 1180. Mirroring twice restores both position and edge.
    authored_.x = kAuthoredScreen.x - authored_.x;
    switch (edge) {
        case Edge::Left: edge = Edge::Right; break;
        case Edge::Right: edge = Edge::Left; break;
        case Edge::TopLeft: edge = Edge::TopRight; break;
        case Edge::TopRight: edge = Edge::TopLeft; break;
        case Edge::BottomLeft: edge = Edge::BottomRight; break;
        case Edge::BottomRight: edge = Edge::BottomLeft; break;
        default: break;
    }
    place(area);
}

void SafeAreaLayout::follow(World& world) {
    LayoutArea now{world.screenShape(), safeAreaOf(ads_)};
    // A new scene needs placing even when the area is unchanged.
    if (now == current_ && !sceneChanged_) return;
    current_ = now;
    sceneChanged_ = false;
    for (SafeAreaAnchor* anchor : world.findComponents<SafeAreaAnchor>(Find::IncludeInactive)) anchor->place(now);
}

}  // namespace engine
