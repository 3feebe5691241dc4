#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/base/log.hpp"
#include "engine/base/random.hpp"
#include "engine/base/time.hpp"
#include "engine/base/timer_queue.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/world/cast_memo.hpp"
#include "engine/world/data_files.hpp"
#include "engine/world/frame_phase.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/input.hpp"
#include "engine/world/routine_scheduler.hpp"
#include "engine/world/scene.hpp"

namespace engine {

// The engine's world: it owns the scenes, the services and the frame loop. It is the one place of
// mutable state that static entry points (scene singletons, the log) reach, via Current().
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* TryCurrent();

    Log& log() { return log_; }
    Time& time() { return time_; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    TimerQueue& timers() { return timers_; }
    RoutineScheduler& routines() { return routines_; }
    RoutineFrames* routineFrames() { return routineFrames_.get(); }
    PrefsStore& prefs() { return *prefs_; }
    void SetPrefs(std::unique_ptr<PrefsStore> prefs);
    // The player's data files; by default files in the DataFolder extension's folder.
    DataFiles& dataFiles();
    void SetDataFiles(std::unique_ptr<DataFiles> files) { dataFiles_ = std::move(files); }

    // Scenes in build order: the first one added has build index 0.
    void AddScene(std::string name, SceneBuilder builder);
    int sceneCount() const { return static_cast<int>(buildList_.size()); }
    const std::string& sceneName(int buildIndex) const;
    int SceneIndex(std::string_view name) const;
    // Replaces the loaded scenes. A load asked for during a frame happens at the frame's end; one
    // asked for between frames from inside a raise of any callback list waits for the next Step
    // (or PerformPendingLoad), so that no code still running on the old scene sees it freed. A
    // second load asked for before the first happened replaces it, with a warning.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    bool IsLoadPending() const { return pendingLoad_ >= 0; }
    // Performs a load that waits, for a caller between frames that knows no code of the old scene
    // runs any more.
    void PerformPendingLoad();
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    void KeepAcrossLoads(GameObject& object);
    void AddAfterFirstSceneLoad(std::function<void()> hook);

    // A new object in the scene being built, or else in the active scene.
    GameObject& CreateObject(std::string name, std::unique_ptr<Transform> transform = nullptr);
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    // Objects created and components added inside a build get their creation steps, in creation
    // order, when the outermost build ends; scenes and object templates are built this way.
    void BeginBuild();
    void EndBuild();

    // Components of type T on active objects of the loaded scenes, in creation order.
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (Component* component : components_) {
            auto* typed = casts_.Cast<T>(component);
            if (typed != nullptr && component->gameObject().activeInHierarchy()) {
                found.push_back(typed);
            }
        }
        return found;
    }
    // Visits what FindObjectsOfType<T>() answers without building a list, for queries that run
    // every frame; visit must not add components.
    template <class T, class Visit>
    void ForEachObjectOfType(Visit&& visit) const {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            auto* typed = casts_.Cast<T>(components_[i]);
            if (typed != nullptr && components_[i]->gameObject().activeInHierarchy()) {
                visit(*typed);
            }
        }
    }
    template <class T>
    T* FindObjectOfType() const {
        for (Component* component : components_) {
            auto* typed = casts_.Cast<T>(component);
            if (typed != nullptr && component->gameObject().activeInHierarchy()) {
                return typed;
            }
        }
        return nullptr;
    }

    // The cache slot of a scene-singleton base, one per base type.
    Ref<Component>& SingletonSlot(std::type_index base);

    // A value of type T that lives as long as the world: the home of engine services and of state
    // behind static entry points. A plain value is made on first use (from the world when T takes
    // one); a world service is there only once MakeWorldServices made it, and asking for an
    // absent one throws, so that no service comes to life in an order of its users' choosing.
    template <class T>
    T& Extension() {
        if constexpr (WorldServiceType<T>) {
            void* service = services_[static_cast<int>(T::kWorldService)].get();
            if (service == nullptr) {
                ThrowNoService(T::kWorldService);
            }
            return *static_cast<T*>(service);
        } else {
            auto& slot = extensions_[ExtensionKeyOf<T>()];
            if (!slot) {
                if constexpr (std::is_constructible_v<T, World&>) {
                    slot = std::shared_ptr<void>(std::make_shared<T>(*this));
                } else {
                    slot = std::shared_ptr<void>(std::make_shared<T>());
                }
            }
            return *static_cast<T*>(slot.get());
        }
    }

    // Rises whenever objects or components are freed: a pointer taken from a Ref while it held
    // its value is still good, so lists walked every frame keep pointers and check only this.
    std::uint64_t freedCount() const { return table_.removals(); }

    // The transforms that report their moves and moved since their place was last read, each
    // once, and none freed since; the list holds until the next call. Room for every transform
    // that reports is made when it starts, so that taking and noting moves allocate nothing.
    std::span<Transform* const> TakeMovedTransforms();
    // Runs one frame of the given length in seconds of real time.
    void Step(double frameSeconds);
    bool inFrame() const { return inFrame_; }
    void SetFrameDrawer(std::function<void()> drawer) { drawer_ = std::move(drawer); }
    // Hooks into the frame; hooks of a phase run in the order they were added, after the phase's
    // service steps. A hook added while its phase runs runs from the next frame on.
    void AddFrameHook(FramePhase phase, std::function<void()> hook);
    // A service's step, run in its phase in WorldService order whenever the service was made; one
    // made while its phase runs steps from the next frame on.
    void SetServiceStep(WorldService service, FramePhase phase, std::function<void()> step);
    // Unloads everything with the disable and destroy steps and commits the preference store.
    void Shutdown();
    // Checks the world's own bookkeeping between frames with ENGINE_ASSERT, as tests do after
    // every step: the object table, the component lists and the start queue.
    void Validate() const;

private:
    friend class GameObject;
    friend void MakeWorldServices(World& world);
    friend class Component;
    friend class Transform;

    void Register(Object& object);
    void StartReportingMoves();
    void StopReportingMoves(Transform& transform);
    void NoteMoved(Transform& transform) { moved_.push_back(&transform); }
    void AttachComponent(GameObject& object, Component& component);
    void Reparent(Transform& child, Transform* parent);
    void MoveToScene(GameObject& object, Scene& scene);
    void RefreshActivation(GameObject& object);
    void RefreshComponent(Component& component);
    void QueueStart(Component& component);

    // Makes the service of type T unless the world has it already.
    template <WorldServiceType T>
    T& MakeService() {
        auto& slot = services_[static_cast<int>(T::kWorldService)];
        if (!slot) {
            slot = std::shared_ptr<void>(std::make_shared<T>(*this));
        }
        return *static_cast<T*>(slot.get());
    }
    [[noreturn]] static void ThrowNoService(WorldService service);

    void RunStarts();
    void RunHooks(FramePhase phase);
    void RunPhysicsSteps();
    template <class Call>
    void ForEachRunning(const std::vector<Component*>& list, Call call);
    void ForgetComponent(Component& component);
    void ForgetFreed();
    void FlushDestroyed();
    void PerformLoad(int buildIndex);
    void AskLoad(int buildIndex);
    void UnloadScene(std::unique_ptr<Scene> scene);
    void Teardown(const std::vector<Component*>& components);
    void TeardownLateComers(std::vector<GameObject*>& objects);
    void Free(std::vector<GameObject*>& doomed);

    // The worlds alive, in creation order; the last is the current one, whatever order they die in.
    static std::vector<World*>& LiveWorlds();
    static void MakeCurrent();

    Log log_;
    Time time_;
    Input input_;
    Random random_;
    TimerQueue timers_{log_};
    ObjectTable table_;
    std::unique_ptr<RoutineFrames, RoutineFrames::Releaser> routineFrames_{RoutineFrames::Make()};
    RoutineScheduler routines_{time_, log_, &table_};
    std::unique_ptr<PrefsStore> prefs_;
    std::unique_ptr<DataFiles> dataFiles_;

    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<SceneEntry> buildList_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    Scene* buildTarget_ = nullptr;
    int pendingLoad_ = -1;
    bool loading_ = false;
    bool firstLoadDone_ = false;
    std::vector<std::function<void()>> afterFirstLoad_;

    std::vector<Component*> components_;
    mutable CastMemo casts_;
    std::vector<Transform*> moved_;
    std::vector<Transform*> movedTaken_;
    std::size_t reportingMoves_ = 0;
    // The components whose type has the step, in creation order: the frame walks only these.
    std::vector<Component*> updates_;
    std::vector<Component*> fixedUpdates_;
    std::vector<Component*> lateUpdates_;
    std::uint64_t nextCreationOrder_ = 1;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> startBuffer_;
    std::vector<Handle> destroyQueue_;
    int buildDepth_ = 0;
    std::vector<Ref<GameObject>> built_;
    // A short list with room made up front: the first look-up of a singleton type in play adds
    // its slot without allocating.
    std::vector<std::pair<std::type_index, Ref<Component>>> singletons_;
    // Extensions are looked up in every frame, so each type's hash of its name is taken once.
    struct ExtensionKey {
        std::type_index type;
        std::size_t hash;
        friend bool operator==(const ExtensionKey& a, const ExtensionKey& b) {
            return a.type == b.type;
        }
    };
    struct ExtensionKeyHash {
        std::size_t operator()(const ExtensionKey& key) const { return key.hash; }
    };
    template <class T>
    static const ExtensionKey& ExtensionKeyOf() {
        static const ExtensionKey key{std::type_index(typeid(T)),
                                      std::type_index(typeid(T)).hash_code()};
        return key;
    }
    std::unordered_map<ExtensionKey, std::shared_ptr<void>, ExtensionKeyHash> extensions_;
    // Declared after the plain extensions, so that services go first and may use them to the end.
    std::shared_ptr<void> services_[static_cast<int>(WorldService::Count)];
    std::function<void()> drawer_;
    // A deque, so that a hook added while the phase runs leaves the running hooks in place.
    std::deque<std::function<void()>> hooks_[static_cast<int>(FramePhase::Count)];
    struct ServiceStep {
        FramePhase phase = FramePhase::Count;
        std::function<void()> step;
    };
    ServiceStep serviceSteps_[static_cast<int>(WorldService::Count)];
    bool inFrame_ = false;
    bool shutDown_ = false;
};

}  // namespace engine
