#pragma once
// A camera looking down the node's local -Z. Distances are metres.

#include "platform/core/Component.h"

namespace engine {

class Camera : public Copyable<Camera> {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.1f;
    float farClipPlane = 1000.0f;
};

}  // namespace engine
