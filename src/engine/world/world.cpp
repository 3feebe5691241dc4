/*
 * Runs a world's scene loads, frame loop and shutdown. Step takes a frame through timers, starts,
 * physics steps, updates, routines, late updates and drawing, then flushes destroyed objects and
 * commits the prefs. LoadScene loads at once only when no frame, load or raise is under way;
 * otherwise the index waits in pendingLoad_. The last entry in the list of live worlds is the
 * current one, and its handle table is the active one.
 */
#include "engine/world/world.hpp"

#include <utility>

#include "engine/base/errors.hpp"
#include "engine/base/isolate.hpp"
#include "engine/prefs/memory_prefs.hpp"

namespace engine {

std::vector<World*>& World::LiveWorlds() {
    static std::vector<World*> live;
    return live;
}

void World::MakeCurrent() {
    const std::vector<World*>& live = LiveWorlds();
    HandleTable::SetActive(live.empty() ? nullptr : &live.back()->table_);
}

World::World() : prefs_(std::make_unique<MemoryPrefs>()) {
    LiveWorlds().push_back(this);
    MakeCurrent();
    active_ = std::make_unique<Scene>("Untitled", -1);
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
    components_.reserve(256);
    updates_.reserve(64);
    fixedUpdates_.reserve(16);
    lateUpdates_.reserve(16);
    pendingStart_.reserve(64);
    startBuffer_.reserve(64);
    singletons_.reserve(64);
}

Ref<Component>& World::SingletonSlot(std::type_index base) {
    for (auto& [type, slot] : singletons_) {
        if (type == base) {
            return slot;
        }
    }
    return singletons_.emplace_back(base, Ref<Component>()).second;
}

World::~World() {
    // The teardown's steps find this world through Current(), whichever world was made last.
    std::vector<World*>& live = LiveWorlds();
    // With worlds A and B, ending A makes the list B, A during the teardown, then B alone, which
    // is current again.
    std::erase(live, this);
    live.push_back(this);
    MakeCurrent();
    Shutdown();
    std::erase(live, this);
    MakeCurrent();
}

World& World::Current() {
    World* world = TryCurrent();
    if (world == nullptr) {
        throw InvalidOperationError("No engine world is running");
    }
    return *world;
}

World* World::TryCurrent() {
    const std::vector<World*>& live = LiveWorlds();
    return live.empty() ? nullptr : live.back();
}

DataFiles& World::dataFiles() {
    if (!dataFiles_) {
        dataFiles_ = std::make_unique<FolderDataFiles>(Extension<DataFolder>());
    }
    return *dataFiles_;
}

void World::SetPrefs(std::unique_ptr<PrefsStore> prefs) {
    // The old store gets its Commit before it is dropped. The new one must not be null, since
    // frames and loads commit it unchecked.
    prefs_->Commit();
    prefs_ = std::move(prefs);
}

void World::AddScene(std::string name, SceneBuilder builder) {
    buildList_.push_back({std::move(name), std::move(builder)});
}

const std::string& World::sceneName(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        throw OutOfRangeError(
            Format("Scene build index {0} is outside the build list", buildIndex));
    }
    return buildList_[static_cast<std::size_t>(buildIndex)].name;
}

int World::SceneIndex(std::string_view name) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i) {
        if (buildList_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void World::LoadScene(std::string_view name) {
    int index = SceneIndex(name);
    if (index < 0) {
        throw InvalidOperationError(Format("Scene '{0}' is not in the build list", name));
    }
    LoadScene(index);
}

void World::LoadScene(int buildIndex) {
    // Called only for its range check, which throws before a load is queued or the current scene
    // is touched.
    sceneName(buildIndex);
    // A handler raised between frames may be followed by more code of its raiser, on objects of
    // the scene a load would free; so the load waits for the next step.
    if (inFrame_ || loading_ || table_.InRaise()) {
        AskLoad(buildIndex);
        return;
    }
    PerformLoad(buildIndex);
}

void World::AskLoad(int buildIndex) {
    if (pendingLoad_ >= 0) {
        log_.Warning(
            "Scene '{0}' was asked for before the asked-for load of '{1}' happened; only "
            "'{0}' is loaded",
            sceneName(buildIndex), sceneName(pendingLoad_));
    }
    pendingLoad_ = buildIndex;
}

void World::PerformPendingLoad() {
    if (inFrame_ || loading_ || table_.InRaise() || pendingLoad_ < 0) {
        return;
    }
    // Cleared before the load, so a request made by the new scene's builder is kept for later.
    PerformLoad(std::exchange(pendingLoad_, -1));
}

void World::KeepAcrossLoads(GameObject& object) {
    // Moves the root rather than the object itself, into the scene that PerformLoad leaves in
    // place.
    MoveToScene(object.transform().root().gameObject(), *persistent_);
}

void World::AddAfterFirstSceneLoad(std::function<void()> hook) {
    afterFirstLoad_.push_back(std::move(hook));
}

void World::PerformLoad(int buildIndex) {
    loading_ = true;
    prefs_->Commit();
    // The new, still empty scene is active while the old one unloads, so teardown code does not
    // find active_ null.
    std::unique_ptr<Scene> old = std::exchange(
        active_,
        std::make_unique<Scene>(buildList_[static_cast<std::size_t>(buildIndex)].name, buildIndex));
    UnloadScene(std::move(old));
    Scene* scene = active_.get();
    buildTarget_ = scene;
    BeginBuild();
    bool failed = false;
    try {
        buildList_[static_cast<std::size_t>(buildIndex)].builder(*scene);
    } catch (...) {
        ReportError(log_, std::current_exception());
        failed = true;
    }
    buildTarget_ = nullptr;
    if (failed) {
        // A scene that fails to build is dropped whole rather than left half made.
        built_.clear();
        --buildDepth_;
        // An empty scene of the same name and index takes its place; the builder is not tried
        // again.
        UnloadScene(std::exchange(
            active_, std::make_unique<Scene>(buildList_[static_cast<std::size_t>(buildIndex)].name,
                                             buildIndex)));
    } else {
        EndBuild();
    }
    loading_ = false;
    if (!firstLoadDone_) {
        // Set before the hooks, since one that calls LoadScene may load at once and come back
        // here; the hooks must run only once.
        firstLoadDone_ = true;
        for (auto& hook : afterFirstLoad_) {
            Isolate(log_, hook);
        }
    }
}

void World::Step(double frameSeconds) {
    // A load asked for between frames happens before the frame, which then runs on its scene.
    PerformPendingLoad();
    inFrame_ = true;
    time_.Advance(frameSeconds);
    input_.Sample(time_.realTime());
    timers_.RunDue(time_.realTime());
    // Comes before the updates, so a component queued before the frame gets OnStart ahead of its
    // first OnUpdate.
    RunStarts();
    RunHooks(FramePhase::BeforeUpdate);
    RunPhysicsSteps();
    ForEachRunning(updates_, [](Component& c) { c.OnUpdate(); });
    routines_.RunUpdatePass();
    RunHooks(FramePhase::AfterUpdate);
    ForEachRunning(lateUpdates_, [](Component& c) { c.OnLateUpdate(); });
    if (drawer_) {
        Isolate(log_, drawer_);
    }
    routines_.RunEndOfFramePass();
    FlushDestroyed();
    // Cleared before the pending load, which unloads the scene's objects and so waits until the
    // frame's updates and routines are over.
    inFrame_ = false;
    if (pendingLoad_ >= 0) {
        int index = pendingLoad_;
        pendingLoad_ = -1;
        PerformLoad(index);
    }
    prefs_->Commit();
}

// The list may grow during the calls, so it is walked by index with its size read anew. State is
// checked at each component's turn, so one disabled or destroyed by an earlier call is passed
// over.
template <class Call>
void World::ForEachRunning(const std::vector<Component*>& list, Call call) {
    // Components added meanwhile are visited too, but only once they have started.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* component = list[i];
        if (component->enabledState_ && component->started_ && !component->IsBeingDestroyed()) {
            Isolate(log_, [&] { call(*component); });
        }
    }
}

void World::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    hooks_[static_cast<int>(phase)].push_back(std::move(hook));
}

void World::SetServiceStep(WorldService service, FramePhase phase, std::function<void()> step) {
    serviceSteps_[static_cast<int>(service)] = {phase, std::move(step)};
}

std::string_view WorldServiceName(WorldService service) {
    constexpr std::string_view kNames[] = {"Audio",  "UiClicks",  "Triggers",
                                           "Tweens", "Animation", "Particles"};
    // Checks only the count; the names must also follow the order of WorldService.
    static_assert(std::size(kNames) == static_cast<std::size_t>(WorldService::Count));
    return kNames[static_cast<std::size_t>(service)];
}

void World::ThrowNoService(WorldService service) {
    throw InvalidOperationError(
        Format("The world has no {0} service: MakeWorldServices makes the world's services",
               WorldServiceName(service)));
}

void World::RunHooks(FramePhase phase) {
    // Only the steps and hooks there when the phase began run in it.
    constexpr int kServices = static_cast<int>(WorldService::Count);
    // Taken before any step runs, so a step put in an empty slot during the phase waits for its
    // next run. Services go first, in enum order, then hooks in the order they were added.
    bool ready[kServices];
    for (int i = 0; i < kServices; ++i) {
        ready[i] = serviceSteps_[i].phase == phase && serviceSteps_[i].step;
    }
    auto& hooks = hooks_[static_cast<int>(phase)];
    const std::size_t count = hooks.size();
    for (int i = 0; i < kServices; ++i) {
        if (ready[i]) {
            Isolate(log_, serviceSteps_[i].step);
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        Isolate(log_, hooks[i]);
    }
}

void World::RunStarts() {
    // OnStart may queue more components; these land in pendingStart_ for the next frame, while the
    // list being walked stays unchanged. Swapping lets both buffers keep their memory.
    std::swap(pendingStart_, startBuffer_);
    for (Ref<Component>& ref : startBuffer_) {
        Component* component = ref.Get();
        if (component == nullptr) {
            continue;
        }
        // Cleared even when the component is disabled: it leaves the queue unstarted and can be
        // queued again.
        component->startQueued_ = false;
        if (component->enabledState_ && !component->started_) {
            // Set before the call, so an OnStart that fails is not run again.
            component->started_ = true;
            Isolate(log_, [&] { component->OnStart(); });
        }
    }
    startBuffer_.clear();
}

void World::RunPhysicsSteps() {
    // A frame may take no step or several, each complete before the next: fixed updates, then
    // PhysicsStep hooks, then the routines waiting for a step.
    while (time_.TakePhysicsStep()) {
        time_.SetInPhysicsStep(true);
        ForEachRunning(fixedUpdates_, [](Component& c) { c.OnFixedUpdate(); });
        RunHooks(FramePhase::PhysicsStep);
        routines_.RunPhysicsPass();
        time_.SetInPhysicsStep(false);
    }
}

void World::Shutdown() {
    // An explicit Shutdown may come before the destructor's; the second call does nothing.
    if (shutDown_) {
        return;
    }
    shutDown_ = true;
    pendingLoad_ = -1;
    UnloadScene(std::exchange(active_, std::make_unique<Scene>("Untitled", -1)));
    // Unloaded after the active scene, so kept objects are still there while that scene's objects
    // go. The prefs are committed last, to take in what the teardown wrote.
    UnloadScene(std::exchange(persistent_, std::make_unique<Scene>("DontDestroyOnLoad", -1)));
    prefs_->Commit();
}

}  // namespace engine
