#pragma once
// MultiDimensionalWeapons: one entry of the second kit's player weapon list.

#include "platform/core/Ref.h"
#include "platform/core/SceneNode.h"
#include "platform/render/Primitive.h"

struct MultiDimensionalWeapons {
    engine::Ref<engine::SceneNode> weaponObject;
    engine::Ref<engine::SceneNode> weaponObject2;
    engine::Ref<engine::SceneNode> weaponObjectBack;
    engine::Ref<engine::Primitive> muzzleFlashRenderer;
    engine::Ref<engine::SceneNode> muzzleSmokePos;
    engine::Ref<engine::SceneNode> shellEjectPos;
};
