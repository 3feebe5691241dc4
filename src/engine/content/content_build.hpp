#pragma once

#include <string>
#include <vector>

#include "engine/content/content_model.hpp"
#include "engine/world/object.hpp"

namespace engine {

class GameObject;
class Transform;
class World;

// The content ids of the objects built from content, for the inspector and tools. Kept by the
// object's slot in the world's object table, which is taken again by later objects, so the table
// grows only with the most objects alive at once, however long the game runs; the ids of freed
// objects are let go at the next build, so the memory held follows the objects alive.
class ContentIds {
public:
    explicit ContentIds(World& world) : world_(world) {}
    void Set(const GameObject& object, std::string id);
    // The content id of an object, or empty for one not built from content.
    std::string Of(const GameObject& object) const;
    // The slots kept, for checks that the table stays flat.
    std::size_t slotCount() const { return slots_.size(); }

private:
    struct Slot {
        std::uint32_t generation = 0;
        Ref<const GameObject> object;
        std::string id;
    };
    // Lets go of the ids of freed objects, so that what the table holds follows what is alive.
    void DropFreed();

    World& world_;
    std::vector<Slot> slots_;
    std::uint64_t freedSeen_ = 0;
};

// Builds the objects of a checked file in the world: all objects and components first, then the
// field values (so references reach objects later in the file), then the world's build ends and
// the creation steps run. Root objects go under parent when one is given. Answers the objects in
// file order.
std::vector<GameObject*> BuildObjects(World& world, const ObjectsFile& file, Transform* parent);

// A clone of the template under parent (or at the root of the active scene); references inside
// the template point at the clone's own objects. The creation steps run inside the call.
GameObject& Instantiate(const ObjectTemplate& from, Transform* parent = nullptr);
GameObject& Instantiate(World& world, const ObjectTemplate& from, Transform* parent = nullptr);

}  // namespace engine
