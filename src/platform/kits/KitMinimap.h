#pragma once
// KitMinimap: the minimap package. A top-down camera centred on `area`
// (world metres on the level plane) sees a square `areaSize` metres across;
// every frame the target's (the player's) viewport point in that view is
// handed to toMapPosition with the map rectangle, and the player icon is put
// at the rectangle's centre plus the result. Each active MinimapMarker gets a
// dot (a child of the map, made from dotTemplate) placed the same way; the
// marker list is refreshed every kRefreshSeconds and when a marker goes away.
// With followTarget the view's centre rides with the target, so the map is a
// radar round the player: levels larger than areaSize keep the player on it.
// The player icon's image (if it has one: an arrow, top ahead) turns to the
// target's heading on the north-up map.
// An icon whose spot and parent are as at its last placement is left alone:
// placing it again would give the same pose, and would count as a move.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneNode.h"
#include "platform/kits/MinimapMarker.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <vector>

namespace engine {

class KitMinimap : public Copyable<KitMinimap> {
public:
    static constexpr double kRefreshSeconds = 0.5;

    Ref<SceneNode> target{"target"};
    Ref<UiRect> map{"map"};
    Ref<SceneNode> playerIcon{"playerIcon"};
    Ref<SceneNode> dotTemplate{"dotTemplate"};  // inactive
    glm::vec2 area{0.0f};   // world x, z of the view's centre
    float areaSize = 60.0f;  // metres across
    bool followTarget = false;  // area becomes the target's x, z every frame
    std::function<glm::vec3(const glm::vec3& viewPoint, const UiRect& map)> toMapPosition;

    // The viewport point of a world position in the minimap camera's view.
    glm::vec3 viewPointOf(const glm::vec3& world) const;

    void update() override;

private:
    // Where an icon was last put, and its parent's world transform then.
    struct Placed {
        bool valid = false;
        glm::vec3 world{0.0f};
        glm::mat4 parent{1.0f};
    };
    void place(SceneNode& icon, const glm::vec3& worldPosition, Placed& last);
    void refreshMarkers();

    std::vector<Ref<MinimapMarker>> markers_;
    std::vector<Ref<SceneNode>> dots_;
    std::vector<Placed> dotsPlaced_;  // beside dots_
    std::vector<Ref<Image>> dotImages_;  // beside dots_: each dot's image, if it has one
    Ref<Image> playerImage_;
    Placed playerPlaced_;
    double nextRefresh_ = 0.0;
};

}  // namespace engine
