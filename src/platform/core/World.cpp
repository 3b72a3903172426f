/*
 * Runs the life of a scene: it creates and copies nodes, calls the component hooks in a fixed
 * order, steps the frame and replaces scenes. Attaching a component or changing an active flag
 * leads to activate and deactivate, which run awake, onEnable and onDisable and feed the start
 * queue and the two frame lists that tick works through. Destroy and scene load requests are only
 * recorded when made; the end of tick carries them out. Hooks may call back into the world at
 * almost any point, so state flags are set before a hook runs, lists are copied or walked by
 * index, and conditions are tested again afterwards. Nodes are torn down first and freed later,
 * which keeps raw pointers to them valid while a teardown runs.
 */
#include "platform/core/World.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

// Members are initialised in declaration order, so time_ already exists when its time field is
// handed to sequences_.
World::World(Log& log, std::uint64_t seed) : log_(log), random_(seed), sequences_(time_.time) {}

// The body runs before any member is destroyed, so the hooks it triggers can still call into the
// world.
World::~World() {
    // Orderly teardown: every component gets its onDisable and onDestroy.
    tearDownScene(true);
}

void World::setTimeScale(double scale) {
    if (!(scale >= 0.0)) {  // negative or NaN
        log_.error("time scale {} refused: it must be 0 or more", scale);
        return;
    }
    // Takes effect at the next tick, which multiplies by it; the deltaTime of a frame already
    // running stays as computed.
    time_.timeScale = scale;
}

namespace {
// Thrown inside a hook, this is caught by guard and logged against the component; thrown outside
// one, it reaches the caller.
[[noreturn]] void missingService(const char* name) {
    throw ContentError(std::string("engine service not set up: ") + name);
}
}  // namespace

PrefsStore& World::store() const {
    if (!store_) missingService("store");
    return *store_;
}
Device& World::device() const {
    if (!device_) missingService("device");
    return *device_;
}
AdService& World::ads() const {
    if (!ads_) missingService("ads");
    return *ads_;
}
Input& World::input() const {
    if (!input_) missingService("input");
    return *input_;
}
PhysicsWorld& World::physics() const {
    if (!physics_) missingService("physics");
    return *physics_;
}

void World::reportContentError(const Component* who, const char* what, std::string_view message) {
    // The component may be null or not yet on a node; then only the hook's name and the message
    // can be logged.
    if (who && who->node_) {
        log_.error("{} on '{}' ({}): {}", who->typeName(), who->node_->path(), what, message);
    } else {
        log_.error("{}: {}", what, message);
    }
}

// ---------------------------------------------------------------- nodes

SceneNode& World::createNode(std::string name, SceneNode* parent) {
    // Nodes and components draw from the same rising counter, so nodes_ is sorted by seq_ as well
    // as by creation.
    nodes_.push_back(std::make_unique<SceneNode>(*this, std::move(name), nextSeq_++));
    // The reference survives later growth of nodes_, because the vector moves the owning pointers
    // and not the nodes.
    SceneNode& n = *nodes_.back();
    if (!parent) roots_.push_back(&n);  // the newest node: the end keeps creation order
    if (parent) {
        n.parent_ = parent;
        parent->children_.push_back(&n);
        n.activeInHierarchy_ = parent->activeInHierarchy_;
        parentChanged(n);
    }
    return n;
}

// Only queues the node, so the reference createNode hands back stays usable until the running
// teardown frees it.
void World::parentChanged(SceneNode& node) {
    // A parent whose teardown already ran will not take this one along.
    if (node.parent_ && node.parent_->tornDown_) destroy(node);
}

SceneNode& World::instantiate(const SceneNode& original, SceneNode* parent) {
    // Holds back awake and onEnable until the whole copy is in place, including the position set
    // at the end. Inside an outer build scope they wait for that one to close.
    BuildScope scope(*this);
    std::function<SceneNode&(const SceneNode&, SceneNode*)> copy = [&](const SceneNode& from,
                                                                       SceneNode* to) -> SceneNode& {
        SceneNode& n = createNode(from.name_, to);
        n.activeSelf_ = from.activeSelf_;
        refreshActiveFlags(n);  // nothing attached yet: no hooks to run
        n.localPosition_ = from.localPosition_;
        n.localRotation_ = from.localRotation_;
        n.localScale_ = from.localScale_;
        n.localStamp_ = nextTransformStamp();  // set behind the setters' backs: the cache must see it
        if (!from.tag_.empty()) n.setTag(from.tag_);
        for (const auto& c : from.components_) {
            if (c->destroyed_) continue;
            // A component that gives no clone is logged and left out; the rest of the copy still
            // goes ahead.
            if (auto clone = c->clone()) {
                n.attach(std::move(clone));
            } else {
                log_.error("{} on '{}' cannot be copied", c->typeName(), from.path());
            }
        }
        for (const auto* ch : std::vector<SceneNode*>(from.children_))
            if (!ch->destroyRequested_) copy(*ch, &n);
        return n;
    };
    SceneNode& result = copy(original, parent);
    // Without a parent the copied local position would be read as a world position. An original at
    // local x 1 under an unrotated, unscaled parent at x 5 would land at 1; this puts the copy at
    // 6. Rotation and scale keep their copied local values.
    if (!parent) result.setPosition(original.position());
    return result;
}

// A repeated request is ignored. From here on the searches skip the node, while its components
// keep running until the queue is drained.
void World::destroy(SceneNode& node) {
    if (node.destroyRequested_) return;
    node.destroyRequested_ = true;
    // findAllByTag leaves the node out from this moment, so the version has to change now and not
    // only at the teardown.
    if (!node.tag_.empty()) ++taggedVersion_;
    destroyNodes_.emplace_back(node);
}

// destroyed_ is not set here but in destroyNow, so the component goes on getting its hooks until
// the queue is drained.
void World::destroy(Component& component) {
    if (component.destroyed_) return;
    destroyComponents_.emplace_back(component);
}

// The mark goes on the root because tearDownScene looks at that flag on roots only.
void World::keepAcrossLoads(SceneNode& node) { node.root()->keptAcrossLoads_ = true; }

// Returns a copy, so tearDownScene can loop over it while hooks add or remove roots.
std::vector<SceneNode*> World::roots() const {
    return roots_;
}

// A node that loses its parent is put back by age, not at the end: with roots numbered 2, 5 and 9,
// node 7 goes in before 9. The binary search relies on roots_ staying sorted by seq_.
void World::rootJoined(SceneNode& node) {
    const auto at = std::lower_bound(roots_.begin(), roots_.end(), node.seq_,
                                     [](const SceneNode* r, std::uint64_t seq) { return r->seq_ < seq; });
    roots_.insert(at, &node);
}

void World::rootLeft(SceneNode& node) {
    const auto at = std::lower_bound(roots_.begin(), roots_.end(), node.seq_,
                                     [](const SceneNode* r, std::uint64_t seq) { return r->seq_ < seq; });
    if (at != roots_.end() && *at == &node) roots_.erase(at);
}

// ---------------------------------------------------------------- finding

SceneNode* World::findByName(std::string_view name, Find find) const {
    // A linear search in creation order, so among nodes of the same name the oldest match wins.
    for (const auto& n : nodes_) {
        if (n->destroyRequested_ || n->name_ != name) continue;
        if (find == Find::IncludeInactive || n->activeInHierarchy()) return n.get();
    }
    return nullptr;
}

SceneNode* World::findByTag(std::string_view tag) const {
    auto it = byTag_.find(std::string(tag));
    if (it == byTag_.end()) return nullptr;
    // Null entries are the holes untag leaves behind. The first usable node in tagging order is
    // returned.
    for (auto* n : it->second.nodes)
        if (n && !n->destroyRequested_ && n->activeInHierarchy()) return n;
    return nullptr;
}

std::vector<SceneNode*> World::findAllByTag(std::string_view tag) const {
    std::vector<SceneNode*> out;
    auto it = byTag_.find(std::string(tag));
    if (it == byTag_.end()) return out;
    for (auto* n : it->second.nodes)
        if (n && !n->destroyRequested_ && n->activeInHierarchy()) out.push_back(n);
    return out;
}

SceneNode* World::findByPath(std::string_view path) const {
    const auto slash = path.find('/');
    // With no slash the length is npos and the whole path is the root's name. "A/B/C" gives root
    // "A", and "B/C" is then looked up below it.
    const auto rootName = path.substr(0, slash);
    for (const auto& n : nodes_) {
        if (n->parent_ || n->destroyRequested_ || n->name_ != rootName) continue;
        if (slash == std::string_view::npos) {
            if (n->contentDeferred_) const_cast<World*>(this)->buildDeferredContent(*n);
            return n.get();
        }
        // Several roots may share the name; if the rest of the path is not found under one, the
        // next is tried.
        if (auto* found = n->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Raising the round makes the mark on every node out of date at once, so each can be recorded
// again without being visited. The swap also hands the caller's old buffer back for reuse.
void World::takeMovedNodes(std::vector<Ref<SceneNode>>& out) {
    out.clear();
    out.swap(movedNodes_);
    ++moveRound_;
}

// Expects node.tag_ to hold the new tag already. The old entry must go first, because untag finds
// it through tagSlot_, which the new entry overwrites.
void World::tagChanged(SceneNode& node, const std::string& oldTag) {
    ++taggedVersion_;
    if (!oldTag.empty()) untag(node, oldTag);
    if (!node.tag_.empty()) {
        TagList& list = byTag_[node.tag_];
        node.tagSlot_ = list.nodes.size();
        list.nodes.push_back(&node);
    }
}

void World::untag(SceneNode& node, const std::string& tag) {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return;
    TagList& list = it->second;
    assert(list.nodes[node.tagSlot_] == &node);
    list.nodes[node.tagSlot_] = nullptr;
    // Sweeps only when more than half the entries are holes, which keeps removals cheap on
    // average. With 4 entries the second removal gives 4 <= 4 and returns; the third gives 6 > 4
    // and compacts the list to one node.
    if (++list.holes * 2 <= list.nodes.size()) return;
    std::erase(list.nodes, nullptr);
    list.holes = 0;
    // Compacting shifts the entries, so each node must learn its new slot or its next untag would
    // clear another node's entry.
    for (std::size_t i = 0; i < list.nodes.size(); ++i) list.nodes[i]->tagSlot_ = i;
}

// ---------------------------------------------------------------- lifecycle

void World::onAttached(Component& c) {
    c.seq_ = nextSeq_++;
    // Inside a build the component is only noted; endBuild activates it once the builder has set
    // its fields.
    if (buildDepth_ > 0) {
        c.pendingBuild_ = true;
        builtComponents_.emplace_back(c);
        return;
    }
    // Outside a build, awake and onEnable run before the attach returns, so fields assigned
    // afterwards come too late for them.
    if (c.node_->activeInHierarchy()) activate(c);
}

// Awake runs once, when the node is first active, even if the component itself is disabled;
// onEnable also needs it enabled.
void World::activate(Component& c) {
    if (c.destroyed_) return;
    if (!c.awoken_) {
        // Set before the hook, so an awake that switches its own node off and on does not run a
        // second time.
        c.awoken_ = true;
        guard(&c, "awake", [&] { c.awake(); });
    }
    // Tested after awake, which may have disabled the component or already enabled it through a
    // nested call; without the second test onEnable would run twice.
    if (!c.enabled_ || c.activeAndEnabled_ || c.destroyed_ || !c.node_->activeInHierarchy()) return;
    c.activeAndEnabled_ = true;
    guard(&c, "onEnable", [&] { c.onEnable(); });
    if (!c.activeAndEnabled_) return;  // onEnable switched it off again
    // A component that has started goes straight back to the frame lists. A new one goes through
    // the start queue, so its update is not called before its start.
    if (c.started_) {
        registerForFrames(c);
    } else {
        queueStart(c);
    }
}

void World::deactivate(Component& c) {
    if (!c.activeAndEnabled_) return;
    c.activeAndEnabled_ = false;
    // Must come before onDisable: if that hook switches the component on again, activate registers
    // it anew, and a removal afterwards would undo that.
    unregisterFromFrames(c);
    guard(&c, "onDisable", [&] { c.onDisable(); });
}

void World::enableChanged(Component& c) {
    // Nothing to do yet in either case: endBuild or the walk that activates the node reads
    // enabled_ when its turn comes. Disabling a component here leaves its timed sequences running,
    // unlike switching off its node.
    if (c.pendingBuild_ || !c.node_->activeInHierarchy()) return;
    if (c.enabled_) {
        activate(c);
    } else {
        deactivate(c);
    }
}

// The node's own flag or its parent changed. First every flag in the subtree
// is made right, with no hook in between; then the hooks run, pre-order.
void World::hierarchyActiveChanged(SceneNode& node) {
    const bool was = node.activeInHierarchy_;
    // Deferred content comes in before the flags change, so the walk below
    // wakes it as it would have woken content built at once.
    if (!was && !deferredContent_.empty() && node.activeSelf_ && (!node.parent_ || node.parent_->activeInHierarchy_))
        buildDeferredBelow(node);
    refreshActiveFlags(node);
    // A node switched on below an inactive parent keeps its flag at false, so no hook runs until
    // the parent comes on.
    if (node.activeInHierarchy_ != was) reconcileSubtree(node);
}

// What is about to become active: the node and the subtree below it that is
// switched on by itself.
void World::buildDeferredBelow(SceneNode& node) {
    if (node.contentDeferred_) buildDeferredContent(node);
    // Copied after this node's own build, so children just made are included, and later builds may
    // change the real list.
    const auto children = node.children_;
    for (SceneNode* ch : children)
        if (ch->parent_ == &node && ch->activeSelf_ && !ch->tornDown_) buildDeferredBelow(*ch);
}

void World::deferContent(SceneNode& node, std::function<void(SceneNode&)> build) {
    assert(!node.tornDown_ && "deferring content of a node already torn down");
    node.contentDeferred_ = true;
    // A second call before the content is built replaces the waiting builder.
    deferredContent_[&node] = std::move(build);
}

void World::buildDeferredContent(SceneNode& node) {
    if (!node.contentDeferred_) return;
    auto it = deferredContent_.find(&node);
    // The builder is taken out of the map before it runs, since it may defer content of other
    // nodes and so change the map.
    auto build = std::move(it->second);
    deferredContent_.erase(it);
    node.contentDeferred_ = false;  // before building: the builder's own look-ups must not come back here
    BuildScope scope(*this);
    build(node);
}

void World::refreshActiveFlags(SceneNode& node) {
    // Reads the parent's stored flag, so flags must be refreshed from the top down.
    const bool active = node.activeSelf_ && (!node.parent_ || node.parent_->activeInHierarchy_);
    if (active == node.activeInHierarchy_) return;  // so is everything below
    node.activeInHierarchy_ = active;
    if (!node.tag_.empty()) ++taggedVersion_;
    for (SceneNode* ch : node.children_) refreshActiveFlags(*ch);
}

// Each step acts on the state as it is at that step: a hook may switch or
// move nodes (whose own walks have set their flags and run their hooks), and
// what this walk meets afterwards is brought in line with that.
void World::reconcileSubtree(SceneNode& node) {
    // Walked by index with the size read each time, because a hook may attach components to this
    // same node.
    for (std::size_t i = 0; i < node.components_.size(); ++i) reconcile(*node.components_[i]);
    const auto children = node.children_;
    for (SceneNode* ch : children) {
        // Moved away (its move ran its own walk), torn down, or off by itself
        // and so inactive before and after.
        if (ch->parent_ != &node || ch->tornDown_ || !ch->activeSelf_) continue;
        reconcileSubtree(*ch);
    }
}

// Safe to repeat: activate and deactivate return early if the component is already in the wanted
// state. Components still waiting for a build are left to endBuild.
void World::reconcile(Component& c) {
    if (c.node_->activeInHierarchy_) {
        if (!c.pendingBuild_) activate(c);
    } else {
        if (!c.pendingBuild_) deactivate(c);
        sequences_.cancelOwnedBy(c);  // one started inside a build scope too
    }
}

void World::queueStart(Component& c) {
    if (c.startQueued_) return;
    c.startQueued_ = true;
    // The slot lets destroyNow clear the entry without a search. It stays right because entries
    // are nulled and not erased while they wait in startQueue_.
    c.startSlot_ = static_cast<std::uint32_t>(startQueue_.size());
    startQueue_.push_back(&c);
}

void World::registerForFrames(Component& c) {
    // The default flag can turn out to be set after the first call, when the walk drops the
    // component; this test then keeps it off the list when it is enabled again.
    if (!c.updateIsDefault_ && !c.inUpdateList_) {
        c.inUpdateList_ = true;
        updates_.add(c);
    }
    if (!c.fixedUpdateIsDefault_ && !c.inFixedList_) {
        c.inFixedList_ = true;
        fixedUpdates_.add(c);
    }
}

void World::unregisterFromFrames(Component& c) {
    if (c.inUpdateList_) {
        c.inUpdateList_ = false;
        updates_.remove(c);
    }
    if (c.inFixedList_) {
        c.inFixedList_ = false;
        fixedUpdates_.remove(c);
    }
}

World::BuildScope::BuildScope(World& world) : world_(world) { ++world_.buildDepth_; }

World::BuildScope::~BuildScope() {
    // Only the outermost scope ends the build; inner ones just lower the count.
    if (--world_.buildDepth_ == 0) world_.endBuild();
}

void World::endBuild() {
    // Hooks may build more content (and so append); walk by index.
    for (std::size_t i = 0; i < builtComponents_.size(); ++i) {
        Component* c = builtComponents_[i].get();
        if (!c || !c->pendingBuild_) continue;
        // Cleared before activating, because a hook with its own build scope ends up in a nested
        // endBuild. That call walks this list from the start, skips what is done, activates the
        // rest and clears it, after which this loop finds nothing left.
        c->pendingBuild_ = false;
        if (c->node_->activeInHierarchy()) activate(*c);
    }
    builtComponents_.clear();
}

// ---------------------------------------------------------------- destroying

void World::destroyNow(Component& c) {
    if (c.destroyed_) return;
    deactivate(c);
    sequences_.cancelOwnedBy(c);
    // Set after onDisable and before onDestroy, so activate refuses the component from here on
    // whatever onDestroy does.
    c.destroyed_ = true;
    if (c.startQueued_) {
        startQueue_[c.startSlot_] = nullptr;
        c.startQueued_ = false;
    }
    // A component whose node was never active has had no awake, and so gets no onDestroy.
    if (c.awoken_) guard(&c, "onDestroy", [&] { c.onDestroy(); });
    sequences_.cancelOwnedBy(c);  // onDestroy may not start anything that outlives it
}

// Lifecycle of a node's end: queued (destroyRequested_) -> torn down here
// (hooks run, unlinked from every list; tornDown_) -> freed by freeTornDown.
void World::destroyNow(SceneNode& node) {
    if (node.tornDown_) return;
    if (!node.destroyRequested_ && !node.tag_.empty()) ++taggedVersion_;
    // Set before any hook runs, so a child created under this node from now on is queued for
    // destruction by parentChanged.
    node.tornDown_ = true;
    node.destroyRequested_ = true;
    // onDisable for the whole subtree first, then onDestroy, children before parents.
    if (node.activeSelf_) {
        node.activeSelf_ = false;
        hierarchyActiveChanged(node);
    }
    const auto children = node.children_;
    // A child that a hook has moved to another parent no longer matches and survives.
    for (SceneNode* ch : children)
        if (ch->parent_ == &node) destroyNow(*ch);
    for (std::size_t i = 0; i < node.components_.size(); ++i) destroyNow(*node.components_[i]);
    forgetNode(node);
}

void World::forgetNode(SceneNode& node) {
    // Content never built is dropped with its node. The map is keyed by address, so an entry left
    // behind could match a later node at the same address.
    if (node.contentDeferred_) {
        node.contentDeferred_ = false;
        deferredContent_.erase(&node);
    }
    if (!node.tag_.empty()) {
        ++taggedVersion_;
        untag(node, node.tag_);
    }
    // The parent's list is swept once, when the teardown ends.
    SceneNode* parent = node.parent_;
    // Destroying 100 children of one surviving parent queues a single sweep instead of 100
    // removals. A parent being torn down itself needs none.
    if (parent && !parent->tornDown_ && !parent->childSweepQueued_) {
        parent->childSweepQueued_ = true;
        childSweeps_.push_back(parent);
    }
}

// Tears down everything queued, and whatever those hooks queue, until nothing
// is left. True if it tore anything down.
bool World::drainDestroyQueue() {
    // Counts nodes only, since freeTornDown has work only for them; components are detached right
    // here.
    bool any = false;
    while (!destroyNodes_.empty() || !destroyComponents_.empty()) {
        // The queue is moved out so that hooks append to an empty one while this batch is walked;
        // the outer loop picks up what they add.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& ref : components) {
            if (Component* c = ref.get()) {
                destroyNow(*c);
                c->node_->detach(*c);
            }
        }
        auto nodes = std::move(destroyNodes_);
        destroyNodes_.clear();
        for (auto& ref : nodes) {
            if (SceneNode* n = ref.get(); n && !n->tornDown_) {
                destroyNow(*n);
                any = true;
            }
        }
    }
    return any;
}

// The order matters: the child lists and roots_ are swept by reading tornDown_ through raw
// pointers, so nodes_, which owns the nodes, is cleared last.
void World::freeTornDown() {
    for (SceneNode* parent : childSweeps_) {
        parent->childSweepQueued_ = false;
        if (!parent->tornDown_)
            std::erase_if(parent->children_, [](const SceneNode* ch) { return ch->tornDown_; });
    }
    childSweeps_.clear();
    std::erase_if(roots_, [](const SceneNode* n) { return n->tornDown_; });
    std::erase_if(nodes_, [](const auto& n) { return n->tornDown_; });
}

void World::flushDestroys() {
    if (drainDestroyQueue()) freeTornDown();
}

// The scene's end: what was queued, every root not kept (or every root), and
// everything the teardown's hooks destroy or create, which goes with it.
void World::tearDownScene(bool keptToo) {
    unloading_ = true;
    drainDestroyQueue();
    // Nodes are only appended and none is freed before freeTornDown, so this index separates old
    // from new. With 40 nodes here, one created by an onDestroy gets index 40 and is torn down
    // below, even if it hangs under a kept root.
    const std::size_t firstMadeByTeardown = nodes_.size();
    for (auto* r : roots())
        if (keptToo || !r->keptAcrossLoads_) destroyNow(*r);
    // Tearing down a new node may create or queue more, so passes repeat until one finds nothing
    // to do.
    for (bool more = true; more;) {
        more = drainDestroyQueue();
        for (std::size_t i = firstMadeByTeardown; i < nodes_.size(); ++i) {
            if (nodes_[i]->tornDown_) continue;
            destroyNow(*nodes_[i]);
            more = true;
        }
    }
    freeTornDown();
    unloading_ = false;
}

// ---------------------------------------------------------------- scenes

void World::registerScene(std::string name, SceneBuilder builder) {
    scenes_.push_back({std::move(name), std::move(builder)});
}

// If a name was registered twice, the first registration is the one found.
std::optional<int> World::buildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

bool World::dropLoadDuringUnload(std::string_view name) {
    if (!unloading_) return false;
    // Loading from a teardown would repeat on every load: a scene that loads
    // itself when destroyed would never settle.
    log_.warning("Scene '{}' asked for while a scene unloads: dropped", name);
    return true;
}

void World::loadScene(std::string_view name) {
    if (dropLoadDuringUnload(name)) return;
    if (auto index = buildIndexOf(name)) {
        // Only recorded here; a later request in the same frame overwrites it, so the last one
        // wins.
        pendingLoad_ = static_cast<std::size_t>(*index);
    } else {
        log_.error("Scene '{}' is not in the build list", name);
    }
}

void World::loadScene(int buildIndex) {
    // Must precede the unload test, which already reads the scene's name by this index.
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        log_.error("Scene with build index {} is not in the build list", buildIndex);
        return;
    }
    if (dropLoadDuringUnload(scenes_[static_cast<std::size_t>(buildIndex)].name)) return;
    pendingLoad_ = static_cast<std::size_t>(buildIndex);
}

bool World::refuseLoadNow(std::string_view name) const {
    if (caller_ && caller_->who && caller_->who->node_) {
        log_.error("loadSceneNow('{}') refused: called from {} on '{}' ({}); use loadScene, which loads at the "
                   "end of the frame",
                   name, caller_->who->typeName(), caller_->who->node_->path(), caller_->what);
        return true;
    }
    // Covers calls with no component hook to name, such as from a system's callback or a scene
    // builder. It also stops a load from starting inside another.
    if (inTick_ || unloading_ || buildDepth_ > 0) {
        log_.error("loadSceneNow('{}') refused: called {}; use loadScene, which loads at the end of the frame", name,
                   inTick_ ? "during a frame" : unloading_ ? "while a scene unloads" : "inside a build");
        return true;
    }
    return false;
}

void World::loadSceneNow(std::string_view name) {
    if (refuseLoadNow(name)) return;
    if (auto index = buildIndexOf(name)) {
        // A request still waiting would otherwise replace this scene at the end of the next tick.
        pendingLoad_.reset();
        performSceneLoad(static_cast<std::size_t>(*index));
    } else {
        log_.error("Scene '{}' is not in the build list", name);
    }
}

void World::performSceneLoad(std::size_t index) {
    tearDownScene(false);
    // Reset after the teardown hooks and before the builder, so the new scene starts from defaults
    // and keeps what its builder sets.
    sceneSettings_ = SceneSettings{};
    for (auto* s : systems_) s->sceneUnloaded(*this);
    activeScene_ = scenes_[index].name;
    log_.info("Scene {} loaded (build index {})", activeScene_, index);
    // Closes when the function returns, so the scene's awake and onEnable hooks run after the
    // builder has finished and see the new scene name.
    BuildScope scope(*this);
    scenes_[index].builder(*this);
}

// ---------------------------------------------------------------- the frame

void World::runPendingStarts() {
    // Ordered by startOrder, then creation; starts may enable more components,
    // which start in this same step.
    while (!startQueue_.empty()) {
        auto batch = std::move(startQueue_);
        startQueue_.clear();
        std::erase(batch, nullptr);
        // Clearing the mark also retires startSlot_, which pointed into the queue just taken;
        // destroyNow must not use it on the new queue.
        for (Component* c : batch) c->startQueued_ = false;  // a start may queue it again
        std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
            // Order -10 with seq 9 starts before order 0 with seq 3; with equal orders the lower
            // seq goes first.
            return a->startOrder_ != b->startOrder_ ? a->startOrder_ < b->startOrder_ : a->seq_ < b->seq_;
        });
        std::vector<Ref<Component>> refs(batch.begin(), batch.end());
        for (auto& ref : refs) {
            Component* c = ref.get();
            if (!c) continue;
            // An earlier start in the batch may have switched this one off, in which case enabling
            // it queues it again. If it was switched off and on, it is in both queues, and
            // started_ stops a second start.
            if (c->started_ || c->destroyed_ || !c->activeAndEnabled_) continue;
            c->started_ = true;
            guard(c, "start", [&] { c->start(); });
            if (c->activeAndEnabled_) registerForFrames(*c);
        }
    }
}

void World::runFixedSteps() {
    // Frame clocks are sums of doubles: 600 frames of 1/60 s fall a hair short of 500 steps.
    constexpr double kStepSlack = 1e-9;
    // Carries the remainder over: at 60 frames a second and scale 1 the first frame holds 0.0167
    // and takes no step, the second reaches 0.0333, takes one and leaves 0.0133.
    time_.fixedAccumulator += time_.deltaTime;
    for (int steps = 0; time_.fixedAccumulator + kStepSlack >= Time::kFixedDeltaTime; ++steps) {
        if (steps == Time::kMaxFixedStepsPerFrame) {
            // Drops the whole steps beyond the cap but keeps the fraction. A 1/3 s frame at scale
            // 2 adds 0.6667; 16 steps use 0.32, and of the remaining 0.3467 only 0.0067 is kept.
            time_.fixedAccumulator = std::fmod(time_.fixedAccumulator, Time::kFixedDeltaTime);
            break;
        }
        // A step taken on the slack leaves the sum up to 1e-9 below zero, so the borrowed time is
        // paid back later.
        time_.fixedAccumulator -= Time::kFixedDeltaTime;
        fixedUpdates_.walk([this](Component& c) {
            guard(&c, "fixedUpdate", [&] { c.fixedUpdate(); });
            if (c.fixedUpdateIsDefault_) {
                c.inFixedList_ = false;
                fixedUpdates_.remove(c);
            }
        });
        for (auto* s : systems_) s->physicsStep(*this, Time::kFixedDeltaTime);
    }
}

void World::runUpdates() {
    updates_.walk([this](Component& c) {
        guard(&c, "update", [&] { c.update(); });
        // Tested after the call, so a component with nothing to update costs one call and then
        // leaves the list.
        if (c.updateIsDefault_) [[unlikely]] {
            c.inUpdateList_ = false;
            updates_.remove(c);
        }
    });
}

void World::sentToBackground(bool away) {
    // Gathered before any handler runs, since a handler may create nodes and so reallocate nodes_
    // during the walk.
    std::vector<Ref<Component>> hearing;
    for (const auto& n : nodes_) {
        if (n->destroyRequested_ || !n->activeInHierarchy()) continue;
        for (const auto& c : n->components())
            if (c->isActiveAndEnabled()) hearing.emplace_back(c.get());
    }
    for (auto& ref : hearing) {
        Component* c = ref.get();
        // Tested again because an earlier handler may have disabled or removed this component.
        if (c && c->isActiveAndEnabled()) guard(c, "onBackground", [&] { c->onBackground(away); });
    }
}

void World::tick(double realSeconds) {
    inTick_ = true;
    realSeconds = std::clamp(realSeconds, 0.0, Time::kMaxDeltaTime);
    time_.unscaledDeltaTime = realSeconds;
    // The clip applies to real time, before scaling: 0.5 s at scale 2 gives 0.3333 unscaled and
    // 0.6667 scaled.
    time_.deltaTime = realSeconds * time_.timeScale;
    time_.unscaledTime += realSeconds;
    time_.time += time_.deltaTime;
    ++time_.frameCount;

    for (auto* s : systems_) s->frameBegin(*this);             // 1. input
    runPendingStarts();                                        // 2. starts
    runFixedSteps();                                           // 3. fixed steps + physics
    for (auto* s : systems_) s->uiEvents(*this);               // 4. clicks and drags
    runUpdates();                                              // 5. update
    sequences_.resumeDue();                                    // 6. timed sequences
    flushDestroys();                                           // 7. end of frame
    if (pendingLoad_) {
        const std::size_t index = *pendingLoad_;
        // Cleared before the load, so a request made by the new scene's builder or its first hooks
        // stays and is carried out at the end of the next tick.
        pendingLoad_.reset();
        performSceneLoad(index);
    }
    // Runs after any scene load, so the systems already see the new scene here.
    for (auto* s : systems_) s->frameEnd(*this);
    inTick_ = false;
}

}  // namespace engine
