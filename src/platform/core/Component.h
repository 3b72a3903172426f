#pragma once
// Component: behaviour attached to a SceneNode.
//
// Hooks, in the order the engine calls them (see World.h for the frame):
//   awake       once, when the node is first active in the hierarchy (for
//               content built by a scene builder or a copy: after the whole
//               build, so fields set by the builder are in place)
//   onEnable    each time the component becomes active and enabled
//   start       once, at the start of the first frame after it is enabled,
//               before its first fixedUpdate or update
//   fixedUpdate every fixed step of scaled time (not at time scale 0)
//   update      every frame
//   onDisable   each time it stops being active and enabled
//   onDestroy   once, when its node (or it) is destroyed, if it was awake
// Event hooks: onTriggerEnter (physics), onPointerDown/onDrag/onPointerUp
// (UI), onAnimatorIK (animation pass), onBackground (World::sentToBackground).
//
// A component that does not override update or fixedUpdate is dropped from
// that per-frame list after the first call, so it costs nothing per frame.
// Components run in creation order; setStartOrder makes one start before
// others where a scene needs it.

#include "platform/core/Ref.h"
#include "platform/core/TimedSequence.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneNode;
class World;
class Collider;

struct PointerEvent {
    glm::vec2 position{0.0f};  // screen pixels, origin bottom-left
    glm::vec2 delta{0.0f};     // since the previous event of this press
    int pointerId = 0;
    bool finger = false;  // a finger on a touch screen, not the mouse
};

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);  // a copy is unattached and fresh
    Component& operator=(const Component&) = delete;
    ~Component() override;

    SceneNode& node() const { return *node_; }
    World& world() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const { return activeAndEnabled_; }

    int startOrder() const { return startOrder_; }
    void setStartOrder(int order) { startOrder_ = order; }  // lower starts first

    std::uint64_t creationIndex() const { return seq_; }

    // The class name, for diagnostics.
    std::string typeName() const;
    // A small number naming the concrete class, given out on first use (see
    // ComponentCast.h). Not stable across runs.
    std::uint32_t classId() const {
        if (classId_ == kNoClassId) classId_ = assignClassId();
        return classId_;
    }

    // Copies for World::instantiate; a component that can be copied derives
    // from Copyable<Self>. Returns null for one that cannot.
    virtual std::unique_ptr<Component> clone() const { return nullptr; }

    // True for a class whose state follows its node's world pose (colliders,
    // bodies): the node counts them, so walks over moved nodes skip the rest.
    virtual bool followsNodeMoves() const { return false; }

    // Runs the sequence to its first wait now; see TimedSequence.h.
    void startSequence(TimedSequence sequence);
    void stopAllSequences();

    // Named messages (SceneNode::sendMessage). A copy made by instantiate
    // starts with none: register them in awake.
    void onMessage(std::string name, std::function<void()> handler);
    bool receiveMessage(std::string_view name);

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() { fixedUpdateIsDefault_ = true; }
    virtual void update() { updateIsDefault_ = true; }
    virtual void onDisable() {}
    virtual void onDestroy() {}

    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onPointerDown(const PointerEvent& /*e*/) {}
    virtual void onDrag(const PointerEvent& /*e*/) {}
    virtual void onPointerUp(const PointerEvent& /*e*/) {}
    virtual void onAnimatorIK(int /*layer*/) {}
    // The application went to the background (true: a phone's home button,
    // the desktop window's focus lost or minimised) or came back (false).
    // Heard at once, between frames too: the process may be frozen before
    // another frame runs.
    virtual void onBackground(bool /*away*/) {}

private:
    friend class World;
    friend class SceneNode;
    friend class SequenceScheduler;
    friend class DispatchList;

    static constexpr std::uint32_t kNoClassId = 0;
    std::uint32_t assignClassId() const;

    SceneNode* node_ = nullptr;
    std::uint64_t seq_ = 0;
    mutable std::uint32_t classId_ = kNoClassId;
    int startOrder_ = 0;
    // Places in the engine's lists, so leaving one needs no search.
    std::uint32_t startSlot_ = 0;   // the start queue, while queued
    std::uint32_t updateSlot_ = 0;  // the update list, while in it
    std::uint32_t fixedSlot_ = 0;   // the fixed-step list, while in it
    bool enabled_ = true;
    bool activeAndEnabled_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool pendingBuild_ = false;  // added inside a build scope, hooks not yet run
    bool destroyed_ = false;
    bool inUpdateList_ = false;
    bool inFixedList_ = false;
    bool updateIsDefault_ = false;
    bool fixedUpdateIsDefault_ = false;
    std::vector<std::uint32_t> sequenceSlots_;  // unordered; each slot knows its place here
    // Handlers capture their component; a copy registers its own in awake.
    std::vector<std::pair<std::string, std::function<void()>>> messages_;
};

// Gives a component a clone() through its copy constructor.
template <class Derived, class Base = Component>
class Copyable : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
