#pragma once
// SafeArea: the part of the reference screen that the game's canvases lay out
// inside. A shown ad banner takes a strip at the top or the bottom; what the
// HUD and the panels must show stays clear of it.
//
// Canvases are authored on the full reference screen. A node that must stay
// clear carries a SafeAreaAnchor: it keeps its place relative to the safe
// area's top edge, its bottom edge or its middle, moving by that edge's inset
// (the middle by half the difference). Nodes without one keep their authored
// place (the crosshair stays on the view's centre, the touch controls under
// the thumbs); a child moves with its anchored parent.
//
// SafeAreaLayout (an engine system) follows the ad service: at the start and
// the end of every frame it reads the banner, and when the insets changed or a
// scene was built since it last looked it places every anchor, inactive nodes
// included. An anchor also places itself when it awakes (nodes made later).
// Anchored nodes are layout: nothing else moves them (a copy made by
// instantiate keeps its original's authored place).

#include "platform/core/Component.h"
#include "platform/core/EngineSystem.h"

#include <glm/vec3.hpp>

namespace engine {

class AdService;

// Reference pixels taken at each edge.
struct SafeArea {
    float top = 0.0f;
    float bottom = 0.0f;

    friend bool operator==(const SafeArea&, const SafeArea&) = default;
};

// The insets the ad service's banner leaves.
SafeArea safeAreaOf(const AdService& ads);

class SafeAreaAnchor : public Copyable<SafeAreaAnchor> {
public:
    enum class Edge { Top, Middle, Bottom };

    SafeAreaAnchor() = default;
    explicit SafeAreaAnchor(Edge e) : edge(e) {}

    Edge edge = Edge::Top;

    void awake() override;
    // Moves the node from its authored local position by the edge's inset.
    void place(const SafeArea& area);

private:
    glm::vec3 authored_{0.0f};
    bool authoredKnown_ = false;
};

class SafeAreaLayout : public EngineSystem {
public:
    explicit SafeAreaLayout(const AdService& ads) : ads_(ads) {}

    void frameBegin(World& world) override { follow(world); }
    void frameEnd(World& world) override { follow(world); }
    void sceneUnloaded(World&) override { sceneChanged_ = true; }

private:
    void follow(World& world);

    const AdService& ads_;
    SafeArea current_;
    bool sceneChanged_ = true;  // the first scene is built before the first frame
};

}  // namespace engine
