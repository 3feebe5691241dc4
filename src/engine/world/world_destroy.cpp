#include <algorithm>

#include "engine/base/isolate.hpp"
#include "engine/world/world.hpp"

// Deferred destruction.
//
// Guarantees: nothing is freed while the frame that asked for it runs; a destroyed object and its
// components get OnDisable (if enabled) then OnDestroy (if created) exactly once, children with
// their parent; after that no lifecycle step, routine or bound handler reaches them, and every
// Ref to them reads empty.
//
// How: Destroy only marks the object and queues its handle. At the frame's end FlushDestroyed
// takes the queue (handlers of OnDestroy may queue more; the loop drains those too), gathers
// each object's subtree, tears the components down, and only then removes their handles from the
// object table and frees them. Removing a handle bumps its slot's generation, which is what Refs,
// callback guards and member routines compare with: so they answer "gone" without ever touching
// the freed memory. A scene unload takes the same two steps for all of its objects at once.

namespace engine {

namespace {

void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    if (std::find(out.begin(), out.end(), &object) != out.end()) {
        return;
    }
    out.push_back(&object);
    for (Transform* child : object.transform().children()) {
        CollectSubtree(child->gameObject(), out);
    }
}

}  // namespace

void World::FlushDestroyed() {
    while (!destroyQueue_.empty()) {
        std::vector<Handle> queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        std::vector<GameObject*> objects;
        std::vector<Component*> components;
        for (Handle handle : queue) {
            Object* found = table_.Find(handle);
            if (auto* object = dynamic_cast<GameObject*>(found)) {
                CollectSubtree(*object, objects);
            } else if (auto* component = dynamic_cast<Component*>(found)) {
                components.push_back(component);
            }
        }
        std::erase_if(components, [&](Component* c) {
            return std::find(objects.begin(), objects.end(), &c->gameObject()) != objects.end();
        });
        std::vector<Component*> all = components;
        for (GameObject* object : objects) {
            object->destroyRequested_ = true;
            for (auto& component : object->components_) {
                all.push_back(component.get());
            }
        }
        Teardown(all);
        TeardownLateComers(objects);
        Free(objects);
        // Components destroyed on their own leave their object behind.
        for (Component* component : components) {
            table_.Remove(component->handle());
            ForgetComponent(*component);
            std::erase_if(component->gameObject().components_,
                          [&](const auto& owned) { return owned.get() == component; });
        }
    }
}

void World::ForgetComponent(Component& component) {
    std::erase(components_, &component);
    const std::uint8_t steps = component.frameSteps();
    if ((steps & FrameSteps::Update) != 0) {
        std::erase(updates_, &component);
    }
    if ((steps & FrameSteps::FixedUpdate) != 0) {
        std::erase(fixedUpdates_, &component);
    }
    if ((steps & FrameSteps::LateUpdate) != 0) {
        std::erase(lateUpdates_, &component);
    }
}

// Drops the components whose handles have left the object table from the world's lists.
void World::ForgetFreed() {
    auto freed = [&](Component* c) { return table_.Find(c->handle()) == nullptr; };
    std::erase_if(components_, freed);
    std::erase_if(updates_, freed);
    std::erase_if(fixedUpdates_, freed);
    std::erase_if(lateUpdates_, freed);
}

void World::Teardown(const std::vector<Component*>& components) {
    for (Component* component : components) {
        component->destroyRequested_ = true;
        if (component->enabledState_) {
            component->enabledState_ = false;
            Isolate(log_, [&] { component->OnDisable(); });
        }
        routines_.StopAll(*component);
    }
    for (Component* component : components) {
        if (component->created_) {
            Isolate(log_, [&] { component->OnDestroy(); });
        }
    }
}

// OnDisable and OnDestroy may add components or children to the objects going away; those are
// torn down with them, until the teardown adds nothing more, so that none escapes its steps.
void World::TeardownLateComers(std::vector<GameObject*>& objects) {
    for (;;) {
        std::vector<GameObject*> grown;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            for (Transform* child : objects[i]->transform().children()) {
                GameObject& object = child->gameObject();
                if (std::find(objects.begin(), objects.end(), &object) == objects.end() &&
                    std::find(grown.begin(), grown.end(), &object) == grown.end()) {
                    CollectSubtree(object, grown);
                }
            }
        }
        for (GameObject* object : grown) {
            object->destroyRequested_ = true;
            objects.push_back(object);
        }
        std::vector<Component*> late;
        for (GameObject* object : objects) {
            for (auto& component : object->components_) {
                if (!component->destroyRequested_) {
                    late.push_back(component.get());
                }
            }
        }
        if (late.empty()) {
            return;
        }
        Teardown(late);
    }
}

void World::Free(std::vector<GameObject*>& doomed) {
    if (doomed.empty()) {
        return;
    }
    for (GameObject* object : doomed) {
        Transform& transform = object->transform();
        Transform* parent = transform.parent();
        bool parentSurvives = parent == nullptr || std::find(doomed.begin(), doomed.end(),
                                                             &parent->gameObject()) == doomed.end();
        if (parentSurvives) {
            std::erase(transform.Siblings(), &transform);
        }
        StopReportingMoves(transform);
        for (auto& component : object->components_) {
            table_.Remove(component->handle());
        }
        table_.Remove(object->handle());
    }
    ForgetFreed();
    for (GameObject* object : doomed) {
        Scene& scene = object->scene();
        std::erase_if(scene.objects_, [&](const auto& owned) { return owned.get() == object; });
    }
}

void World::UnloadScene(std::unique_ptr<Scene> scene) {
    if (!scene) {
        return;
    }
    std::vector<GameObject*> objects;
    for (const auto& object : scene->objects_) {
        objects.push_back(object.get());
    }
    std::vector<Component*> components;
    for (GameObject* object : objects) {
        object->destroyRequested_ = true;
        for (auto& component : object->components_) {
            components.push_back(component.get());
        }
    }
    Teardown(components);
    // Objects moved into the scene by the teardown go with it.
    for (const auto& object : scene->objects_) {
        if (std::find(objects.begin(), objects.end(), object.get()) == objects.end()) {
            object->destroyRequested_ = true;
            objects.push_back(object.get());
        }
    }
    TeardownLateComers(objects);
    for (GameObject* object : objects) {
        StopReportingMoves(object->transform());
        for (auto& component : object->components_) {
            table_.Remove(component->handle());
        }
        table_.Remove(object->handle());
    }
    ForgetFreed();
}

void World::StopReportingMoves(Transform& transform) {
    if (!transform.reportsMoves_) {
        return;
    }
    transform.reportsMoves_ = false;
    --reportingMoves_;
    if (transform.moveNoted_) {
        transform.moveNoted_ = false;
        std::erase(moved_, &transform);
    }
}

}  // namespace engine
