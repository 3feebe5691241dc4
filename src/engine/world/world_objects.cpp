/*
 * Brings objects and components into the world and decides when their create, enable and disable
 * steps run. Attaching a component, ending a build, changing a parent or changing activation all
 * lead to RefreshComponent, which compares the component's flags with its object's state and runs
 * only the steps still due. While a build is open nothing is refreshed; EndBuild catches up on
 * what was attached. Destroy only marks and queues, leaving teardown to FlushDestroyed.
 */
#include <algorithm>

#include "engine/base/errors.hpp"
#include "engine/base/isolate.hpp"
#include "engine/world/world.hpp"

namespace engine {

void World::Register(Object& object) {
    object.world_ = this;
    object.table_ = &table_;
    object.handle_ = table_.Add(&object);
}

GameObject& World::CreateObject(std::string name, std::unique_ptr<Transform> transform) {
    Scene& scene = buildTarget_ != nullptr ? *buildTarget_ : *active_;
    auto owned = std::make_unique<GameObject>(std::move(name), std::move(transform));
    GameObject& object = *owned;
    object.scene_ = &scene;
    Register(object);
    scene.objects_.push_back(std::move(owned));
    scene.roots_.push_back(&object.transform());
    // Comes last because outside a build this may run creation steps at once, and by then the
    // object must be in the table and in its scene.
    AttachComponent(object, object.transform());
    return object;
}

void World::AttachComponent(GameObject& object, Component& component) {
    Register(component);
    component.creationOrder_ = nextCreationOrder_++;
    // Appending right after taking the next order number keeps this list and the step lists sorted
    // by creation order, which Validate asserts.
    components_.push_back(&component);
    const std::uint8_t steps = component.frameSteps();
    if ((steps & FrameSteps::Update) != 0) {
        updates_.push_back(&component);
    }
    if ((steps & FrameSteps::FixedUpdate) != 0) {
        fixedUpdates_.push_back(&component);
    }
    if ((steps & FrameSteps::LateUpdate) != 0) {
        lateUpdates_.push_back(&component);
    }
    if (buildDepth_ > 0) {
        // Only the last entry is compared, so attaching to A, B, then A lists A twice. The second
        // visit does no harm: RefreshComponent finds the flags already set.
        if (built_.empty() || built_.back().Get() != &object) {
            built_.emplace_back(&object);
        }
        return;
    }
    RefreshComponent(component);
}

void World::BeginBuild() {
    ++buildDepth_;
}

void World::EndBuild() {
    if (buildDepth_ == 0 || --buildDepth_ > 0) {
        return;
    }
    // The list is moved out first, so a creation step that opens a build of its own fills a fresh
    // one.
    std::vector<Ref<GameObject>> built = std::move(built_);
    built_.clear();
    for (Ref<GameObject>& ref : built) {
        GameObject* object = ref.Get();
        // Components may be added by a creation step, so the list is walked by index.
        for (std::size_t i = 0; object != nullptr && i < object->components_.size(); ++i) {
            RefreshComponent(*object->components_[i]);
            // Read again after each step, so the walk stops if that step led to the object being
            // freed.
            object = ref.Get();
        }
    }
}

void World::RefreshActivation(GameObject& object) {
    Transform* parent = object.transform().parent();
    bool parentActive = parent == nullptr || parent->gameObject().activeInHierarchy();
    bool active = object.activeSelf() && parentActive;
    // With no change here the children need no visit either, since their state depends on this
    // object only through this flag.
    if (active == object.activeInHierarchy_) {
        return;
    }
    object.activeInHierarchy_ = active;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        RefreshComponent(*object.components_[i]);
    }
    // A handler above may have changed the children; each is refreshed from its own state.
    for (std::size_t i = 0; i < object.transform().children_.size(); ++i) {
        RefreshActivation(object.transform().children_[i]->gameObject());
    }
}

void World::RefreshComponent(Component& component) {
    if (buildDepth_ > 0 || component.IsBeingDestroyed()) {
        return;
    }
    GameObject& object = component.gameObject();
    if (!object.activeInHierarchy()) {
        if (component.enabledState_) {
            // Cleared before the handler runs, so a refresh caused from inside OnDisable does not
            // call it again.
            component.enabledState_ = false;
            Isolate(log_, [&] { component.OnDisable(); });
        }
        // Runs even for a component that was already disabled. Disabling a component alone, in the
        // last branch below, does not stop its routines here.
        routines_.StopAll(component);
        return;
    }
    if (!component.created_) {
        component.created_ = true;
        Isolate(log_, [&] { component.OnCreate(); });
        // OnCreate may have deactivated the object or destroyed the component; then OnEnable is
        // skipped, while created_ stays set so that Teardown still calls OnDestroy.
        if (!object.activeInHierarchy() || component.IsBeingDestroyed()) {
            return;
        }
    }
    if (component.enabled_ && !component.enabledState_) {
        component.enabledState_ = true;
        QueueStart(component);
        Isolate(log_, [&] { component.OnEnable(); });
    } else if (!component.enabled_ && component.enabledState_) {
        component.enabledState_ = false;
        Isolate(log_, [&] { component.OnDisable(); });
    }
}

void World::QueueStart(Component& component) {
    // A component switched off and on again before its start keeps its one queue entry, and one
    // that has started is never queued again.
    if (!component.started_ && !component.startQueued_) {
        component.startQueued_ = true;
        pendingStart_.emplace_back(&component);
    }
}

void World::Reparent(Transform& child, Transform* parent) {
    // Taken while parent_ still names the old parent, so the child leaves the list it is really
    // in.
    auto& oldSiblings = child.Siblings();
    std::erase(oldSiblings, &child);
    child.parent_ = parent;
    child.Changed();
    if (parent != nullptr) {
        parent->children_.push_back(&child);
        if (&parent->gameObject().scene() != &child.gameObject().scene()) {
            MoveToScene(child.gameObject(), parent->gameObject().scene());
        }
    } else {
        child.gameObject().scene().roots_.push_back(&child);
    }
    RefreshActivation(child.gameObject());
}

// Hands the object and its children over to another scene, keeping their creation order.
void World::MoveToScene(GameObject& object, Scene& scene) {
    Scene& from = object.scene();
    if (&from == &scene) {
        return;
    }
    auto it = std::find_if(from.objects_.begin(), from.objects_.end(),
                           [&](const auto& owned) { return owned.get() == &object; });
    if (it == from.objects_.end()) {
        return;
    }
    // Ownership passes to the new scene before the emptied slot is erased, so the object is not
    // freed on the way.
    scene.objects_.push_back(std::move(*it));
    from.objects_.erase(it);
    if (object.transform().parent() == nullptr) {
        std::erase(from.roots_, &object.transform());
        scene.roots_.push_back(&object.transform());
    }
    object.scene_ = &scene;
    for (Transform* child : object.transform().children()) {
        MoveToScene(child->gameObject(), scene);
    }
}

void World::StartReportingMoves() {
    // Both lists need the room, because TakeMovedTransforms swaps them and either may be the one
    // being filled.
    ++reportingMoves_;
    moved_.reserve(reportingMoves_);
    movedTaken_.reserve(reportingMoves_);
}

std::span<Transform* const> World::TakeMovedTransforms() {
    movedTaken_.clear();
    std::swap(movedTaken_, moved_);
    for (Transform* transform : movedTaken_) {
        // Lets the next move be noted again, in the list that now collects.
        transform->moveNoted_ = false;
    }
    return movedTaken_;
}

void World::Destroy(GameObject& object) {
    // A repeated request changes nothing, so each object's handle is queued once.
    if (!object.destroyRequested_) {
        object.destroyRequested_ = true;
        destroyQueue_.push_back(object.handle());
    }
}

void World::Destroy(Component& component) {
    if (&component == &component.gameObject().transform()) {
        throw InvalidOperationError(
            "Destroying the transform component is not permitted; destroy the object instead");
    }
    if (!component.destroyRequested_) {
        component.destroyRequested_ = true;
        destroyQueue_.push_back(component.handle());
    }
}

}  // namespace engine
