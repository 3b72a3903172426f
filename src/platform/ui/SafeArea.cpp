#include "platform/ui/SafeArea.h"

#include "platform/ads/AdService.h"
#include "platform/core/World.h"

namespace engine {

SafeArea safeAreaOf(const AdService& ads) {
    SafeArea area;
    if (!ads.bannerShown()) return area;
    (ads.bannerPosition() == BannerPosition::Top ? area.top : area.bottom) = ads.bannerHeight();
    return area;
}

void SafeAreaAnchor::awake() {
    if (world().hasAds()) place(safeAreaOf(world().ads()));
}

void SafeAreaAnchor::place(const SafeArea& area) {
    if (!authoredKnown_) {
        authored_ = node().localPosition();
        authoredKnown_ = true;
    }
    float shift = 0.0f;
    switch (edge) {
        case Edge::Top: shift = -area.top; break;
        case Edge::Bottom: shift = area.bottom; break;
        case Edge::Middle: shift = (area.bottom - area.top) * 0.5f; break;
    }
    node().setLocalPosition(authored_ + glm::vec3(0.0f, shift, 0.0f));
}

void SafeAreaLayout::follow(World& world) {
    const SafeArea now = safeAreaOf(ads_);
    if (now == current_ && !sceneChanged_) return;
    current_ = now;
    sceneChanged_ = false;
    for (SafeAreaAnchor* anchor : world.findComponents<SafeAreaAnchor>(Find::IncludeInactive)) anchor->place(now);
}

}  // namespace engine
