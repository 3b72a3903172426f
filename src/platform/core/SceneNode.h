#pragma once
// SceneNode: a named, tagged object in the scene tree with a transform and
// the components it owns. Nodes are created, owned and destroyed by the World.
//
// activeInHierarchy is activeSelf of the node and of every ancestor, kept as
// a flag that the World refreshes over the subtree whenever activeSelf or the
// parent changes; setting activeSelf runs onEnable/onDisable of the affected
// components at once.
// Transform: local position, rotation (quaternion) and scale relative to the
// parent; world position and rotation are derived on demand and cached. UI
// nodes use the same transform with screen pixels as world units (origin
// bottom-left).
// The cache: every local change (and a new parent) gives the node a fresh
// stamp from the World's rising counter; a cached world transform remembers
// the newest stamp on its chain of parents when it was made, so it is stale
// exactly when some node on the chain has a newer one. A write costs nothing
// below the node; a read checks the chain, recomputing only what changed.
// Every transform setter (and setParent) tells the World the node moved, once
// per round of World::takeMovedNodes: what moved is then this subtree.

#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class World;

class SceneNode : public Object {
public:
    SceneNode(World& world, std::string name, std::uint64_t seq);
    SceneNode(const SceneNode&) = delete;
    SceneNode& operator=(const SceneNode&) = delete;
    ~SceneNode() override;

    World& world() const { return world_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Tree. setParent keeps the world pose unless told otherwise.
    SceneNode* parent() const { return parent_; }
    const std::vector<SceneNode*>& children() const { return children_; }
    void setParent(SceneNode* parent, bool keepWorldPose = true);
    SceneNode* root();
    // Both build deferred content (World::deferContent) on the way, so what
    // they return is the node as it would have been built at once.
    SceneNode* child(std::string_view name) const;
    // "a/b/c" below this node, inactive nodes included.
    SceneNode* find(std::string_view relativePath) const;
    // Its content waits to be built (World::deferContent).
    bool contentDeferred() const { return contentDeferred_; }
    // Names from the root joined with '/'.
    std::string path() const;
    bool isDescendantOf(const SceneNode& ancestor) const;

    // Transform.
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p);
    void setLocalRotation(const glm::quat& q);
    void setLocalScale(const glm::vec3& s);
    glm::vec3 position() const;
    glm::quat rotation() const;
    void setPosition(const glm::vec3& worldPosition);
    void setRotation(const glm::quat& worldRotation);
    glm::mat4 localToWorld() const;
    // Turns about one of the node's own axes, in degrees.
    void rotateLocal(const glm::vec3& localAxis, float degrees);
    glm::vec3 forward() const;  // world direction of local -Z

    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (std::size_t i = 0; i < components_.size(); ++i)
            if (auto* t = componentAt<T>(i); t && !components_[i]->destroyed_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (std::size_t i = 0; i < components_.size(); ++i)
            if (auto* t = componentAt<T>(i); t && !components_[i]->destroyed_) out.push_back(t);
        return out;
    }
    // The i-th component of components() if it is a T (destroyed or not), else
    // null. Decided from the node's own list of classes, so a miss does not
    // touch the component.
    template <class T>
    T* componentAt(std::size_t i) const {
        using Plain = std::remove_cv_t<T>;
        Component* c = components_[i].get();
        if constexpr (!std::is_base_of_v<Component, Plain>) {
            return dynamic_cast<T*>(c);
        } else {
            return detail::classIsA<Plain>(componentClasses_[i], c) ? static_cast<T*>(c) : nullptr;
        }
    }
    // Depth-first, this node first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto* ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // It holds a component that follows its moves (Component::followsNodeMoves).
    bool hasMoveFollowers() const { return moveFollowers_ > 0; }

    // Calls the handler registered under this name on each component; returns how many ran.
    int sendMessage(std::string_view message);

    // Deferred to the end of the frame, with the whole subtree.
    void destroy();
    bool destroyRequested() const { return destroyRequested_; }

    std::uint64_t creationIndex() const { return seq_; }

private:
    friend class World;
    void attach(std::unique_ptr<Component> component);
    void detach(const Component& component);  // drops it from the lists; it is freed with them
    void moved();

    World& world_;
    std::string name_;
    std::string tag_;
    std::size_t tagSlot_ = 0;  // where it sits in the World's list for its tag
    std::uint64_t seq_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;  // queued for the end-of-frame teardown
    bool tornDown_ = false;          // hooks done and unlinked; freed when the teardown ends
    bool childSweepQueued_ = false;  // its children list holds torn-down nodes until the flush ends
    bool keptAcrossLoads_ = false;
    bool contentDeferred_ = false;   // a builder waits for it in the World
    SceneNode* parent_ = nullptr;
    std::vector<SceneNode*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    std::uint64_t movedRound_ = 0;  // the World's round in which this node last reported a move
    // The world transform cache (see the top of this file).
    const glm::mat4& worldMatrix() const;
    const glm::quat& worldRotation() const;
    std::uint64_t localStamp_ = 0;          // set by each local change and re-parenting
    mutable std::uint64_t cachedStamp_ = 0;  // newest stamp on the chain when the cache was made
    mutable glm::mat4 worldMatrix_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::uint32_t> componentClasses_;  // beside components_: each one's classId
    std::uint32_t moveFollowers_ = 0;               // of components_, those that follow moves
};

}  // namespace engine
