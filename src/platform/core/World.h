#pragma once
// World: owns every node, runs the frame loop and the scene flow.
//
// Frame order of tick(realSeconds), deterministic, components in creation order:
//   0. the frame's real time is clipped to 1/3 s (Time::kMaxDeltaTime), a
//      hitch guard: a stall does not turn into a burst of catching up
//   1. input for the frame is delivered        (systems' frameBegin)
//   2. pending starts                          (startOrder, then creation order)
//   3. fixed steps of 0.02 s of scaled time:   per step fixedUpdate, then one
//      physics step with its trigger callbacks (systems' physicsStep); at most
//      16 a frame (Time::kMaxFixedStepsPerFrame, what the hitch guard gives at
//      time scale 1); scaled time beyond that is dropped from the fixed clock
//      only, time() still counts it
//   4. UI events: clicks and drags             (systems' uiEvents)
//   5. update
//   6. timed sequences whose wait has elapsed
//   7. end of frame: deferred destroys, a requested scene load, then the
//      systems' frameEnd (the store commits here)
//
// Destroying: destroy() queues; at step 7 the queue is torn down (onDisable
// for the subtree, then onDestroy children first, then unlinked from every
// list) until it is empty, so what those hooks destroy goes in the same
// flush; only torn-down nodes are freed, once the flush ends.
//
// Scene flow: scenes are registered in build order (index 0 first). A load
// requested by name or index replaces the scene at step 7 of the frame (the
// caller's handler runs on): every node not kept across loads is destroyed,
// and so is every node the teardown's hooks create or destroy; then the new
// scene's builder runs. A load asked for during that teardown is dropped
// with a warning. Content made inside a build (a scene builder, instantiate,
// an explicit BuildScope) gets awake/onEnable when the build ends, so the
// builder's field assignments are in place first.
//
// Every hook call is guarded: an exception (a ContentError such as an unset
// Ref, or any other) is logged as an error naming the component, its node and
// the hook, and the frame goes on.

#include "platform/core/DispatchList.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneNode.h"
#include "platform/core/RenderQuality.h"
#include "platform/core/SceneSettings.h"
#include "platform/core/ScreenShape.h"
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
    void setTimeScale(double scale);  // 0 or more; anything else is refused with an error
    double deltaTime() const { return time_.deltaTime; }

    bool audioPaused() const { return audioPaused_; }
    void setAudioPaused(bool paused) { audioPaused_ = paused; }

    SceneSettings& sceneSettings() { return sceneSettings_; }
    RenderQuality& renderQuality() { return renderQuality_; }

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
    bool hasAds() const { return ads_ != nullptr; }
    // The UI's reference screen and the device's insets; the front end sets it.
    const ScreenShape& screenShape() const { return screenShape_; }
    void setScreenShape(const ScreenShape& shape) { screenShape_ = shape; }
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
    // Content built on first need instead of now: `build` fills the node
    // (its components and children) just before the node first becomes active
    // in the hierarchy, or when a look-up by name or path (child, find,
    // findByPath) reaches it; inside a build scope, as the scene's builder
    // would have made it. Until then the node is bare: walks of the tree and
    // searches by name, tag or type do not see what is not built. For large
    // content a scene mostly never uses (the levels not played).
    void deferContent(SceneNode& node, std::function<void(SceneNode&)> build);
    // Builds the node's deferred content now, if it waits; else nothing.
    void buildDeferredContent(SceneNode& node);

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
    std::vector<SceneNode*> roots() const;  // creation order, torn-down ones until freed
    std::size_t nodeCount() const { return nodes_.size(); }
    // Components the frame calls update / fixedUpdate on.
    std::size_t updatingCount() const { return updates_.size(); }
    std::size_t fixedUpdatingCount() const { return fixedUpdates_.size(); }

    // ---- scenes ----
    void registerScene(std::string name, SceneBuilder builder);
    void loadScene(std::string_view name);  // at the end of the frame
    void loadScene(int buildIndex);         // at the end of the frame
    // Start-up only: replaces the scene immediately. Called from a hook, a
    // timed sequence, the frame or a scene load it would free its caller, so
    // there it is refused with an error naming the caller.
    void loadSceneNow(std::string_view name);
    const std::string& activeSceneName() const { return activeScene_; }
    std::optional<int> buildIndexOf(std::string_view name) const;
    int sceneCount() const { return static_cast<int>(scenes_.size()); }
    bool sceneLoadPending() const { return pendingLoad_.has_value(); }

    // ---- the frame ----
    void tick(double realSeconds);
    // The application went to the background (true) or came back (false):
    // every active and enabled component hears onBackground now, in
    // creation order; components a handler enables or adds hear it next time.
    void sentToBackground(bool away);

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

    // Runs fn as the component's hook, reporting any exception against the
    // component and hook.
    template <class F>
    void guard(Component* who, const char* what, F&& fn) {
        const Caller frame{who, what, caller_};
        caller_ = &frame;
        try {
            fn();
        } catch (const std::exception& e) {
            reportContentError(who, what, e.what());
        } catch (...) {
            reportContentError(who, what, "exception of unknown type");
        }
        caller_ = frame.outer;
    }
    void reportContentError(const Component* who, const char* what, std::string_view message);

private:
    friend class SceneNode;
    friend class Component;

    void onAttached(Component& c);
    void hierarchyActiveChanged(SceneNode& node);
    void parentChanged(SceneNode& node);
    void refreshActiveFlags(SceneNode& node);
    void buildDeferredBelow(SceneNode& node);
    void reconcileSubtree(SceneNode& node);
    void reconcile(Component& c);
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
    bool drainDestroyQueue();
    void freeTornDown();
    void tearDownScene(bool keptToo);
    void destroyNow(SceneNode& node);
    void destroyNow(Component& c);
    void performSceneLoad(std::size_t index);
    bool refuseLoadNow(std::string_view name) const;
    bool dropLoadDuringUnload(std::string_view name);
    void endBuild();
    void tagChanged(SceneNode& node, const std::string& oldTag);
    void untag(SceneNode& node, const std::string& tag);
    void nodeMoved(SceneNode& node, std::uint64_t& nodeRound) {
        if (nodeRound == moveRound_ || !physics_) return;
        nodeRound = moveRound_;
        movedNodes_.emplace_back(node);
    }
    void forgetNode(SceneNode& node);
    void rootJoined(SceneNode& node);  // kept in creation order
    void rootLeft(SceneNode& node);
    // Rising, never 0: what a node's transform cache compares (SceneNode.h).
    std::uint64_t nextTransformStamp() { return ++transformStamp_; }

    Log& log_;
    RandomSource random_;
    Time time_;
    SceneSettings sceneSettings_;
    RenderQuality renderQuality_;
    bool audioPaused_ = false;

    std::shared_ptr<PrefsStore> store_;
    Device* device_ = nullptr;
    AdService* ads_ = nullptr;
    ScreenShape screenShape_;
    Input* input_ = nullptr;
    PhysicsWorld* physics_ = nullptr;
    AudioOutput* audio_ = nullptr;
    std::vector<EngineSystem*> systems_;

    std::vector<std::unique_ptr<SceneNode>> nodes_;  // creation order
    std::vector<SceneNode*> roots_;                   // those without a parent, creation order
    // Nodes by tag in tagging order; a removal leaves a hole, swept once holes are half.
    struct TagList {
        std::vector<SceneNode*> nodes;
        std::size_t holes = 0;
    };
    std::unordered_map<std::string, TagList> byTag_;
    std::unordered_map<const SceneNode*, std::function<void(SceneNode&)>> deferredContent_;
    std::uint64_t taggedVersion_ = 0;
    std::uint64_t nextSeq_ = 1;

    DispatchList updates_{&Component::updateSlot_};
    DispatchList fixedUpdates_{&Component::fixedSlot_};
    std::vector<Component*> startQueue_;  // a destroyed component leaves a null
    SequenceScheduler sequences_;

    int buildDepth_ = 0;
    std::vector<Ref<Component>> builtComponents_;

    std::vector<Ref<SceneNode>> movedNodes_;
    std::uint64_t moveRound_ = 1;  // bumped by takeMovedNodes
    std::uint64_t transformStamp_ = 0;

    std::vector<Ref<SceneNode>> destroyNodes_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<SceneNode*> childSweeps_;  // parents whose children lists hold torn-down nodes

    // The hook running now, to name it where it calls what it may not; a
    // chain of frames on the stack, one per guarded call.
    struct Caller {
        const Component* who;
        const char* what;
        const Caller* outer;
    };
    const Caller* caller_ = nullptr;
    bool inTick_ = false;
    bool unloading_ = false;

    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<SceneEntry> scenes_;
    std::optional<std::size_t> pendingLoad_;
    std::string activeScene_;
};

}  // namespace engine
