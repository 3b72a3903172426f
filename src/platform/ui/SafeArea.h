#pragma once
// SafeArea: the part of the reference screen that the game's canvases lay out
// inside. The device keeps strips for itself (a notch, rounded corners: the
// world's ScreenShape insets), and a shown ad banner takes a strip at the top
// or the bottom on top of them; what the HUD and the panels must show stays
// clear of both.
//
// Canvases are authored on kAuthoredScreen (1280x720). A node that belongs to
// an edge or a corner carries a SafeAreaAnchor: it keeps its authored
// distance to that edge of the safe area, on a reference screen of any shape
// (ScreenSpace.h); a centred one keeps its authored offset from the safe
// area's centre, and a filling one (a panel's backdrop) also grows to cover
// the whole screen; a covering one does the same centred on the screen
// itself, clear of nothing (a backdrop authored beside the banner). Nodes without one move with their parent; the scene
// builder anchors every canvas at the centre, so what is not anchored stays
// where it was relative to the middle (the crosshair on the view's centre). A
// child moves with its anchored parent: an anchor inside an anchored node
// moves by the difference only.
//
// SafeAreaLayout (an engine system) follows the screen shape and the ad
// service: at the start and the end of every frame it reads them, and when
// they changed or a scene was built since it last looked it places every
// anchor, inactive nodes included. An anchor also places itself when it awakes
// (nodes made later). Anchored nodes are layout: nothing else moves them (a
// copy made by instantiate keeps its original's authored place), except the
// layout editor's controls, which keep their stored place relative to the
// anchor's edge (anchorShift).

#include "platform/core/Component.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/ScreenShape.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class AdService;
class SceneNode;

// The insets the ad service's banner leaves.
SafeArea safeAreaOf(const AdService& ads);

// Where a screen's layout happens: its shape and the banner's strip.
struct LayoutArea {
    ScreenShape shape;
    SafeArea ads;

    SafeArea insets() const {
        SafeArea all = shape.insets;
        all += ads;
        return all;
    }
    friend bool operator==(const LayoutArea&, const LayoutArea&) = default;
};

// The layout area the world's screen shape and ad service give now.
LayoutArea layoutAreaOf(const World& world);

class SafeAreaAnchor : public Copyable<SafeAreaAnchor> {
public:
    enum class Edge { Top, Middle, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight, Fill, Cover };

    SafeAreaAnchor() = default;
    explicit SafeAreaAnchor(Edge e) : edge(e) {}

    // What the edge keeps clear of: the banner's own cards keep clear of the
    // device only; a canvas centres on the screen itself, where the 3D view's
    // centre is (the crosshair).
    enum class Clears { InsetsAndBanner, Insets, Nothing };

    Edge edge = Edge::Top;
    Clears clears = Clears::InsetsAndBanner;

    void awake() override;
    // Moves the node from its authored place by its edge's shift.
    void place(const LayoutArea& area);
    // The node's authored place and edge taken to the other side of the
    // authored screen (left and right swapped), then placed: a left-handed
    // layout's side, kept by every later placing.
    void mirror(const LayoutArea& area);
    // How far, in reference pixels, the edge moves a node authored on
    // kAuthoredScreen (its world shift, before any parent's).
    glm::vec2 shift(const LayoutArea& area) const;

private:
    SafeArea insetsIn(const LayoutArea& area) const;

    glm::vec3 authored_{0.0f};
    glm::vec2 authoredSize_{0.0f};
    bool authoredKnown_ = false;
};

// The world shift that the anchors over (and at) `node` give it now: what a
// place authored on kAuthoredScreen moves by. Zero for nodes outside anchors.
glm::vec2 anchorShift(const SceneNode& node, const LayoutArea& area);

class SafeAreaLayout : public EngineSystem {
public:
    explicit SafeAreaLayout(const AdService& ads) : ads_(ads) {}

    void frameBegin(World& world) override { follow(world); }
    void frameEnd(World& world) override { follow(world); }
    void sceneUnloaded(World&) override { sceneChanged_ = true; }

private:
    void follow(World& world);

    const AdService& ads_;
    LayoutArea current_;
    bool sceneChanged_ = true;  // the first scene is built before the first frame
};

}  // namespace engine
