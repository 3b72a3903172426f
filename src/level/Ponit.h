#pragma once
// Ponit: a point marker carrying a flag for scene content; cleared at start.

#include "platform/core/Component.h"

class Ponit : public engine::Copyable<Ponit> {
public:
    bool Assigned = false;

    void start() override { Assigned = false; }
};
