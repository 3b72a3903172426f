#include "platform/core/World.h"

#include <algorithm>
#include <cassert>

namespace engine {

World::World(Log& log, std::uint64_t seed) : log_(log), random_(seed), sequences_(time_.time) {}

World::~World() {
    // Orderly teardown: every component gets its onDisable and onDestroy.
    for (auto* r : roots()) destroyNow(*r);
    std::erase_if(nodes_, [](const auto& n) { return n->destroyRequested_; });
}

void World::setTimeScale(double scale) { time_.timeScale = std::max(0.0, scale); }

namespace {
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
    if (who && who->node_) {
        log_.error("{} on '{}' ({}): {}", who->typeName(), who->node_->path(), what, message);
    } else {
        log_.error("{}: {}", what, message);
    }
}

// ---------------------------------------------------------------- nodes

SceneNode& World::createNode(std::string name, SceneNode* parent) {
    nodes_.push_back(std::make_unique<SceneNode>(*this, std::move(name), nextSeq_++));
    SceneNode& n = *nodes_.back();
    if (parent) {
        n.parent_ = parent;
        parent->children_.push_back(&n);
    }
    return n;
}

SceneNode& World::instantiate(const SceneNode& original, SceneNode* parent) {
    BuildScope scope(*this);
    std::function<SceneNode&(const SceneNode&, SceneNode*)> copy = [&](const SceneNode& from,
                                                                       SceneNode* to) -> SceneNode& {
        SceneNode& n = createNode(from.name_, to);
        n.activeSelf_ = from.activeSelf_;
        n.localPosition_ = from.localPosition_;
        n.localRotation_ = from.localRotation_;
        n.localScale_ = from.localScale_;
        if (!from.tag_.empty()) n.setTag(from.tag_);
        for (const auto& c : from.components_) {
            if (c->destroyed_) continue;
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
    if (!parent) result.setPosition(original.position());
    return result;
}

void World::destroy(SceneNode& node) {
    if (node.destroyRequested_) return;
    node.destroyRequested_ = true;
    if (!node.tag_.empty()) ++taggedVersion_;
    destroyNodes_.emplace_back(node);
}

void World::destroy(Component& component) {
    if (component.destroyed_) return;
    destroyComponents_.emplace_back(component);
}

void World::keepAcrossLoads(SceneNode& node) { node.root()->keptAcrossLoads_ = true; }

std::vector<SceneNode*> World::roots() const {
    std::vector<SceneNode*> out;
    for (const auto& n : nodes_)
        if (!n->parent_) out.push_back(n.get());
    return out;
}

// ---------------------------------------------------------------- finding

SceneNode* World::findByName(std::string_view name, Find find) const {
    for (const auto& n : nodes_) {
        if (n->destroyRequested_ || n->name_ != name) continue;
        if (find == Find::IncludeInactive || n->activeInHierarchy()) return n.get();
    }
    return nullptr;
}

SceneNode* World::findByTag(std::string_view tag) const {
    auto it = byTag_.find(std::string(tag));
    if (it == byTag_.end()) return nullptr;
    for (auto* n : it->second)
        if (!n->destroyRequested_ && n->activeInHierarchy()) return n;
    return nullptr;
}

std::vector<SceneNode*> World::findAllByTag(std::string_view tag) const {
    std::vector<SceneNode*> out;
    auto it = byTag_.find(std::string(tag));
    if (it == byTag_.end()) return out;
    for (auto* n : it->second)
        if (!n->destroyRequested_ && n->activeInHierarchy()) out.push_back(n);
    return out;
}

SceneNode* World::findByPath(std::string_view path) const {
    const auto slash = path.find('/');
    const auto rootName = path.substr(0, slash);
    for (const auto& n : nodes_) {
        if (n->parent_ || n->destroyRequested_ || n->name_ != rootName) continue;
        if (slash == std::string_view::npos) return n.get();
        if (auto* found = n->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void World::takeMovedNodes(std::vector<Ref<SceneNode>>& out) {
    out.clear();
    out.swap(movedNodes_);
    ++moveRound_;
}

void World::tagChanged(SceneNode& node, const std::string& oldTag) {
    ++taggedVersion_;
    if (!oldTag.empty()) {
        auto it = byTag_.find(oldTag);
        if (it != byTag_.end()) std::erase(it->second, &node);
    }
    if (!node.tag_.empty()) byTag_[node.tag_].push_back(&node);
}

// ---------------------------------------------------------------- lifecycle

void World::onAttached(Component& c) {
    c.seq_ = nextSeq_++;
    if (buildDepth_ > 0) {
        c.pendingBuild_ = true;
        builtComponents_.emplace_back(c);
        return;
    }
    if (c.node_->activeInHierarchy()) activate(c);
}

void World::activate(Component& c) {
    if (c.destroyed_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        guard(&c, "awake", [&] { c.awake(); });
    }
    if (!c.enabled_ || c.activeAndEnabled_ || c.destroyed_ || !c.node_->activeInHierarchy()) return;
    c.activeAndEnabled_ = true;
    guard(&c, "onEnable", [&] { c.onEnable(); });
    if (!c.activeAndEnabled_) return;  // onEnable switched it off again
    if (c.started_) {
        registerForFrames(c);
    } else {
        queueStart(c);
    }
}

void World::deactivate(Component& c) {
    if (!c.activeAndEnabled_) return;
    c.activeAndEnabled_ = false;
    unregisterFromFrames(c);
    guard(&c, "onDisable", [&] { c.onDisable(); });
}

void World::enableChanged(Component& c) {
    if (c.pendingBuild_ || !c.node_->activeInHierarchy()) return;
    if (c.enabled_) {
        activate(c);
    } else {
        deactivate(c);
    }
}

void World::hierarchyActiveChanged(SceneNode& node, bool nowActive) {
    if (!node.tag_.empty()) ++taggedVersion_;
    // Pre-order; a child whose own flag is off stays inactive and keeps its subtree out.
    for (std::size_t i = 0; i < node.components_.size(); ++i) {
        Component& c = *node.components_[i];
        if (c.pendingBuild_) continue;
        if (nowActive) {
            if (node.activeInHierarchy()) activate(c);
        } else {
            deactivate(c);
            sequences_.cancelOwnedBy(c);
        }
    }
    const auto children = node.children_;
    for (SceneNode* ch : children)
        if (ch->activeSelf_) hierarchyActiveChanged(*ch, nowActive);
}

void World::queueStart(Component& c) {
    if (c.startQueued_) return;
    c.startQueued_ = true;
    startQueue_.push_back(&c);
}

void World::registerForFrames(Component& c) {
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
    if (--world_.buildDepth_ == 0) world_.endBuild();
}

void World::endBuild() {
    // Hooks may build more content (and so append); walk by index.
    for (std::size_t i = 0; i < builtComponents_.size(); ++i) {
        Component* c = builtComponents_[i].get();
        if (!c || !c->pendingBuild_) continue;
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
    c.destroyed_ = true;
    if (c.startQueued_) {
        std::erase(startQueue_, &c);
        c.startQueued_ = false;
    }
    if (c.awoken_) guard(&c, "onDestroy", [&] { c.onDestroy(); });
    sequences_.cancelOwnedBy(c);  // onDestroy may not start anything that outlives it
}

void World::destroyNow(SceneNode& node) {
    if (!node.destroyRequested_ && !node.tag_.empty()) ++taggedVersion_;
    node.destroyRequested_ = true;
    // onDisable for the whole subtree first, then onDestroy, children before parents.
    if (node.activeInHierarchy()) {
        const bool wasActive = node.activeSelf_;
        node.activeSelf_ = false;
        if (wasActive) hierarchyActiveChanged(node, false);
    }
    const auto children = node.children_;
    for (SceneNode* ch : children) destroyNow(*ch);
    for (std::size_t i = 0; i < node.components_.size(); ++i) destroyNow(*node.components_[i]);
    forgetNode(node);
}

void World::forgetNode(SceneNode& node) {
    if (!node.tag_.empty()) {
        ++taggedVersion_;
        auto it = byTag_.find(node.tag_);
        if (it != byTag_.end()) std::erase(it->second, &node);
    }
    if (node.parent_ && !node.parent_->destroyRequested_) std::erase(node.parent_->children_, &node);
}

void World::flushDestroys() {
    if (destroyNodes_.empty() && destroyComponents_.empty()) return;
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& ref : components) {
        if (Component* c = ref.get()) {
            destroyNow(*c);
            auto& list = c->node_->components_;
            std::erase_if(list, [c](const auto& p) { return p.get() == c; });
        }
    }
    auto nodes = std::move(destroyNodes_);
    destroyNodes_.clear();
    bool any = false;
    for (auto& ref : nodes) {
        if (SceneNode* n = ref.get()) {
            destroyNow(*n);
            any = true;
        }
    }
    if (any) std::erase_if(nodes_, [](const auto& n) { return n->destroyRequested_; });
}

// ---------------------------------------------------------------- scenes

void World::registerScene(std::string name, SceneBuilder builder) {
    scenes_.push_back({std::move(name), std::move(builder)});
}

std::optional<int> World::buildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

void World::loadScene(std::string_view name) {
    if (auto index = buildIndexOf(name)) {
        pendingLoad_ = static_cast<std::size_t>(*index);
    } else {
        log_.error("Scene '{}' is not in the build list", name);
    }
}

void World::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        log_.error("Scene with build index {} is not in the build list", buildIndex);
        return;
    }
    pendingLoad_ = static_cast<std::size_t>(buildIndex);
}

void World::loadSceneNow(std::string_view name) {
    if (auto index = buildIndexOf(name)) {
        pendingLoad_.reset();
        performSceneLoad(static_cast<std::size_t>(*index));
    } else {
        log_.error("Scene '{}' is not in the build list", name);
    }
}

void World::performSceneLoad(std::size_t index) {
    flushDestroys();
    for (auto* r : roots())
        if (!r->keptAcrossLoads_) destroyNow(*r);
    std::erase_if(nodes_, [](const auto& n) { return n->destroyRequested_; });
    sceneSettings_ = SceneSettings{};
    for (auto* s : systems_) s->sceneUnloaded(*this);
    activeScene_ = scenes_[index].name;
    log_.info("Scene {} loaded (build index {})", activeScene_, index);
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
        std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
            return a->startOrder_ != b->startOrder_ ? a->startOrder_ < b->startOrder_ : a->seq_ < b->seq_;
        });
        std::vector<Ref<Component>> refs(batch.begin(), batch.end());
        for (auto& ref : refs) {
            Component* c = ref.get();
            if (!c) continue;
            c->startQueued_ = false;
            if (c->started_ || c->destroyed_ || !c->activeAndEnabled_) continue;
            c->started_ = true;
            guard(c, "start", [&] { c->start(); });
            if (c->activeAndEnabled_) registerForFrames(*c);
        }
    }
}

void World::runFixedSteps() {
    constexpr double kStepSlack = 1e-9;
    time_.fixedAccumulator += time_.deltaTime;
    while (time_.fixedAccumulator + kStepSlack >= Time::kFixedDeltaTime) {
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
        try {
            c.update();
        } catch (const ContentError& e) {
            reportContentError(&c, "update", e.what());
        }
        if (c.updateIsDefault_) [[unlikely]] {
            c.inUpdateList_ = false;
            updates_.remove(c);
        }
    });
}

void World::tick(double realSeconds) {
    realSeconds = std::clamp(realSeconds, 0.0, Time::kMaxDeltaTime);
    time_.unscaledDeltaTime = realSeconds;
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
        pendingLoad_.reset();
        performSceneLoad(index);
    }
    for (auto* s : systems_) s->frameEnd(*this);
}

}  // namespace engine
