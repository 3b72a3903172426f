/*
 * Implements the scene tree node: its links, its lazily computed world transform and its list of
 * components. Setters write local state, stamp the node and tell the World; world poses are worked
 * out later, when read, by walking up the parents. Changes to tag, activity, parent and components
 * are likewise made here first and then passed to the World, which sees the node in its new state.
 */
#include "platform/core/SceneNode.h"

#include "platform/core/World.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

SceneNode::SceneNode(World& world, std::string name, std::uint64_t seq)
    : world_(world), name_(std::move(name)), seq_(seq), localStamp_(world.nextTransformStamp()) {}

SceneNode::~SceneNode() = default;

void SceneNode::setTag(std::string tag) {
    if (tag == tag_) return;
    // The World is told after tag_ has changed, so the old value must be kept to pass along.
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    world_.tagChanged(*this, old);
}

void SceneNode::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_.hierarchyActiveChanged(*this);
}

void SceneNode::setParent(SceneNode* parent, bool keepWorldPose) {
    // A node whose teardown ran stays put until it is freed at the end of the flush.
    if (parent == parent_ || tornDown_) return;
    // Both are derived from the current parent chain, so they must be read before parent_ changes.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    if (parent_) std::erase(parent_->children_, this);
    if (!parent_) world_.rootLeft(*this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (!parent_) world_.rootJoined(*this);
    moved();  // a new chain of parents: the world pose may differ, and so may the owning body
    if (keepWorldPose) {
        // Only position and rotation are restored; the local scale stays, so the world scale can
        // differ under a scaled parent.
        setPosition(worldPos);
        setRotation(worldRot);
    }
    world_.hierarchyActiveChanged(*this);
    world_.parentChanged(*this);
}

SceneNode* SceneNode::root() {
    SceneNode* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

SceneNode* SceneNode::child(std::string_view name) const {
    // Building may add children, so it has to come before the search, even on a const node.
    if (contentDeferred_) world_.buildDeferredContent(const_cast<SceneNode&>(*this));
    // The first match in child order wins. Nodes already queued for destruction are skipped, so a
    // replacement with the same name is found at once.
    for (auto* c : children_)
        if (c->name_ == name && !c->destroyRequested_) return c;
    return nullptr;
}

SceneNode* SceneNode::find(std::string_view relativePath) const {
    const SceneNode* n = this;
    while (!relativePath.empty()) {
        const auto slash = relativePath.find('/');
        const auto part = relativePath.substr(0, slash);
        n = n->child(part);
        if (!n) return nullptr;
        // For "a/b" the first pass looks up "a" and leaves "b"; the second finds no slash, leaves
        // nothing and ends the loop. An empty path yields this node.
        relativePath = slash == std::string_view::npos ? std::string_view{} : relativePath.substr(slash + 1);
    }
    // child() builds only the node it searches in, so the last node reached still needs its own
    // content built.
    if (n->contentDeferred_) world_.buildDeferredContent(const_cast<SceneNode&>(*n));
    return const_cast<SceneNode*>(n);
}

std::string SceneNode::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

// A node counts as its own descendant, because the walk starts at the node itself.
bool SceneNode::isDescendantOf(const SceneNode& ancestor) const {
    for (const SceneNode* n = this; n; n = n->parent_)
        if (n == &ancestor) return true;
    return false;
}

glm::vec3 SceneNode::position() const {
    return parent_ ? glm::vec3(parent_->worldMatrix() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

glm::quat SceneNode::rotation() const { return worldRotation(); }

const glm::mat4& SceneNode::worldMatrix() const {
    // The parent's first: that validates the whole chain above.
    const glm::mat4* parentMatrix = parent_ ? &parent_->worldMatrix() : nullptr;
    // The call above has refreshed the parent's cachedStamp_, so it covers all ancestors. If
    // parent and child were stamped 1 and 2, the child caches 2; moving the parent gives it 3, the
    // maximum becomes 3 and the child recomputes.
    const std::uint64_t chainStamp = parent_ ? std::max(localStamp_, parent_->cachedStamp_) : localStamp_;
    if (cachedStamp_ != chainStamp) {
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                                glm::scale(glm::mat4(1.0f), localScale_);
        worldMatrix_ = parentMatrix ? *parentMatrix * local : local;
        worldRotation_ = parent_ ? parent_->worldRotation_ * localRotation_ : localRotation_;
        cachedStamp_ = chainStamp;
    }
    return worldMatrix_;
}

const glm::quat& SceneNode::worldRotation() const {
    // Called for its side effect: it refreshes worldRotation_ together with the matrix.
    worldMatrix();
    return worldRotation_;
}

// Must follow the write to the local transform. The fresh stamp also makes the descendants' caches
// stale without visiting them.
void SceneNode::moved() {
    localStamp_ = world_.nextTransformStamp();
    world_.nodeMoved(*this, movedRound_);
}

void SceneNode::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    moved();
}

void SceneNode::setLocalRotation(const glm::quat& q) {
    localRotation_ = q;
    moved();
}

void SceneNode::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    moved();
}

void SceneNode::setPosition(const glm::vec3& worldPosition) {
    localPosition_ =
        parent_ ? glm::vec3(glm::inverse(parent_->worldMatrix()) * glm::vec4(worldPosition, 1.0f)) : worldPosition;
    moved();
}

void SceneNode::setRotation(const glm::quat& worldRotation) {
    localRotation_ = parent_ ? glm::inverse(parent_->worldRotation()) * worldRotation : worldRotation;
    moved();
}

glm::mat4 SceneNode::localToWorld() const { return worldMatrix(); }

void SceneNode::rotateLocal(const glm::vec3& localAxis, float degrees) {
    // Multiplying on the right turns about the node's own axes; on the left it would turn about
    // the parent's.
    localRotation_ = localRotation_ * glm::angleAxis(glm::radians(degrees), glm::normalize(localAxis));
    moved();
}

glm::vec3 SceneNode::forward() const { return rotation() * glm::vec3(0.0f, 0.0f, -1.0f); }

void SceneNode::attach(std::unique_ptr<Component> component) {
    component->node_ = this;
    Component& c = *component;
    // Kept index for index with components_, since componentAt() picks its cast from this list.
    componentClasses_.push_back(c.classId());
    if (c.followsNodeMoves()) ++moveFollowers_;
    components_.push_back(std::move(component));
    // Told last, once the back pointer and both lists are complete.
    world_.onAttached(c);
}

void SceneNode::detach(const Component& component) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (components_[i].get() != &component) continue;
        // Asked before the erase, which frees the component and leaves the reference dangling.
        if (component.followsNodeMoves()) --moveFollowers_;
        components_.erase(components_.begin() + static_cast<std::ptrdiff_t>(i));
        componentClasses_.erase(componentClasses_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

// Destroyed components are skipped. The size is read again on each pass, so components a handler
// appends receive the message too.
int SceneNode::sendMessage(std::string_view message) {
    int handled = 0;
    // A handler may add components; walk by index.
    for (std::size_t i = 0; i < components_.size(); ++i)
        if (!components_[i]->destroyed_ && components_[i]->receiveMessage(message)) ++handled;
    return handled;
}

void SceneNode::destroy() { world_.destroy(*this); }

}  // namespace engine
