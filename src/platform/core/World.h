#pragma once
// World: owns every node, runs the frame loop and the scene flow.
//
// Frame order of tick(realSeconds), deterministic, components in creation order:
//   1. input for the frame is delivered        (systems' frameBegin)
//   2. pending starts                          (startOrder, then creation order)
//   3. fixed steps of 0.02 s of scaled time:   per step fixedUpdate, then one
//      physics step with its trigger callbacks (systems' physicsStep)
//   4. UI events: clicks and drags             (systems' uiEvents)
//   5. update
//   6. timed sequences whose wait has elapsed
//   7. end of frame: deferred destroys, a requested scene load, then the
//      systems' frameEnd (the store commits here)
//
// Scene flow: scenes are registered in build order (index 0 first). A load
// requested by name or index replaces the scene at step 7 of the frame (the
// caller's handler runs on): every node not kept across loads is destroyed,
// then the new scene's builder runs. Content made inside a build (a scene
// builder, instantiate, an explicit BuildScope) gets awake/onEnable when the
// build ends, so the builder's field assignments are in place first.
//
// Every hook call is guarded: a ContentError (for example an unset Ref) is
// logged as an error naming the component, its node and the hook, and the
// frame goes on.

#include "platform/core/DispatchList.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneNode.h"
#include "platform/core/SceneSettings.h"
#include "platform/core/Time.h"
#include "platform/core/TimedSequence.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class PrefsStore;
class Device;
class AdService;
class Input;
class PhysicsWorld;
class AudioOutput;

enum class Find { ActiveOnly, IncludeInactive };

class World {
public:
    using SceneBuilder = std::function<void(World&)>;

    explicit World(Log& log, std::uint64_t seed = 0);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- services (set up by the Engine before the first scene) ----
    Log& log() { return log_; }
    RandomSource& random() { return random_; }
    const Time& time() const { return time_; }
    double timeScale() const { return time_.timeScale; }
    void setTimeScale(double scale);
    double deltaTime() const { return time_.deltaTime; }

    bool audioPaused() const { return audioPaused_; }
    void setAudioPaused(bool paused) { audioPaused_ = paused; }

    SceneSettings& sceneSettings() { return sceneSettings_; }

    PrefsStore& store() const;
    Device& device() const;
    AdService& ads() const;
    Input& input() const;
    PhysicsWorld& physics() const;
    void setStore(std::shared_ptr<PrefsStore> s) { store_ = std::move(s); }
    // For state that must outlive the scenes (the wallet's grants): never dangles.
    std::weak_ptr<PrefsStore> storeHandle() const { return store_; }
    void setDevice(Device* d) { device_ = d; }
    void setAds(AdService* a) { ads_ = a; }
    void setInput(Input* i) { input_ = i; }
    void setPhysics(PhysicsWorld* p) { physics_ = p; }
    // The sound device; null in headless and muted runs, where nothing sounds.
    AudioOutput* audio() const { return audio_; }
    void setAudio(AudioOutput* a) { audio_ = a; }

    void addSystem(EngineSystem& system) { systems_.push_back(&system); }

    SequenceScheduler& sequences() { return sequences_; }

    // ---- nodes ----
    SceneNode& createNode(std::string name, SceneNode* parent = nullptr);
    // A deep copy of the node and its subtree, components cloned. References
    // inside the copied components keep pointing where the original's did.
    SceneNode& instantiate(const SceneNode& original, SceneNode* parent = nullptr);
    void destroy(SceneNode& node);        // at the end of the frame
    void destroy(Component& component);   // at the end of the frame
    void keepAcrossLoads(SceneNode& node);  // applies to the node's root

    // Nodes whose transform was set since the last call, each once: their
    // subtrees are all that moved. Read by the physics world before it steps
    // or answers a query; nothing is kept while there is no physics world.
    void takeMovedNodes(std::vector<Ref<SceneNode>>& out);

    // ---- finding ----
    SceneNode* findByName(std::string_view name, Find find = Find::ActiveOnly) const;
    SceneNode* findByTag(std::string_view tag) const;  // active only
    std::vector<SceneNode*> findAllByTag(std::string_view tag) const;  // active only
    // Changes whenever what findAllByTag returns may have changed (a tagged
    // node activated, deactivated, tagged, untagged or destroyed), so a
    // per-frame reader can skip the search on the frames nothing happened.
    std::uint64_t taggedNodesVersion() const { return taggedVersion_; }
    // Names from a root joined with '/'; inactive nodes included.
    SceneNode* findByPath(std::string_view path) const;
    template <class T>
    T* findComponent(Find find = Find::ActiveOnly) const {
        for (const auto& n : nodes_) {
            if (n->destroyRequested_ || (find == Find::ActiveOnly && !n->activeInHierarchy())) continue;
            if (auto* t = n->getComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> findComponents(Find find = Find::ActiveOnly) const {
        std::vector<T*> out;
        for (const auto& n : nodes_) {
            if (n->destroyRequested_ || (find == Find::ActiveOnly && !n->activeInHierarchy())) continue;
            for (auto* t : n->getComponents<T>()) out.push_back(t);
        }
        return out;
    }
    std::vector<SceneNode*> roots() const;
    std::size_t nodeCount() const { return nodes_.size(); }

    // ---- scenes ----
    void registerScene(std::string name, SceneBuilder builder);
    void loadScene(std::string_view name);  // at the end of the frame
    void loadScene(int buildIndex);         // at the end of the frame
    void loadSceneNow(std::string_view name);  // start-up: replaces the scene immediately
    const std::string& activeSceneName() const { return activeScene_; }
    std::optional<int> buildIndexOf(std::string_view name) const;
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    bool sceneLoadPending() const { return pendingLoad_.has_value(); }

    // ---- the frame ----
    void tick(double realSeconds);

    // Holds back awake/onEnable of content made while it lives (nests).
    class BuildScope {
    public:
        explicit BuildScope(World& world);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& world_;
    };

    // Runs fn, reporting a ContentError against the component and hook.
    template <class F>
    void guard(Component* who, const char* what, F&& fn) {
        try {
            fn();
        } catch (const ContentError& e) {
            reportContentError(who, what, e.what());
        }
    }
    void reportContentError(const Component* who, const char* what, std::string_view message);

private:
    friend class SceneNode;
    friend class Component;

    void onAttached(Component& c);
    void hierarchyActiveChanged(SceneNode& node, bool nowActive);
    void activate(Component& c);
    void deactivate(Component& c);
    void enableChanged(Component& c);
    void queueStart(Component& c);
    void registerForFrames(Component& c);
    void unregisterFromFrames(Component& c);
    void runPendingStarts();
    void runFixedSteps();
    void runUpdates();
    void flushDestroys();
    void destroyNow(SceneNode& node);
    void destroyNow(Component& c);
    void performSceneLoad(std::size_t index);
    void endBuild();
    void tagChanged(SceneNode& node, const std::string& oldTag);
    void nodeMoved(SceneNode& node, std::uint64_t& nodeRound) {
        if (nodeRound == moveRound_ || !physics_) return;
        nodeRound = moveRound_;
        movedNodes_.emplace_back(node);
    }
    void forgetNode(SceneNode& node);

    Log& log_;
    RandomSource random_;
    Time time_;
    SceneSettings sceneSettings_;
    bool audioPaused_ = false;

    std::shared_ptr<PrefsStore> store_;
    Device* device_ = nullptr;
    AdService* ads_ = nullptr;
    Input* input_ = nullptr;
    PhysicsWorld* physics_ = nullptr;
    AudioOutput* audio_ = nullptr;
    std::vector<EngineSystem*> systems_;

    std::vector<std::unique_ptr<SceneNode>> nodes_;  // creation order
    std::unordered_map<std::string, std::vector<SceneNode*>> byTag_;
    std::uint64_t taggedVersion_ = 0;
    std::uint64_t nextSeq_ = 1;

    DispatchList updates_;
    DispatchList fixedUpdates_;
    std::vector<Component*> startQueue_;
    SequenceScheduler sequences_;

    int buildDepth_ = 0;
    std::vector<Ref<Component>> builtComponents_;

    std::vector<Ref<SceneNode>> movedNodes_;
    std::uint64_t moveRound_ = 1;  // bumped by takeMovedNodes

    std::vector<Ref<SceneNode>> destroyNodes_;
    std::vector<Ref<Component>> destroyComponents_;

    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<SceneEntry> scenes_;
    std::optional<std::size_t> pendingLoad_;
    std::string activeScene_;
};

}  // namespace engine
