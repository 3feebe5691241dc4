/*
 * Gives a scene its name and build index, and lists its root game objects.
 */
#include "engine/world/scene.hpp"

#include "engine/world/game_object.hpp"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

// GameObject must be complete here, where the owned objects are deleted.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (Transform* root : roots_) {
        roots.push_back(&root->gameObject());
    }
    return roots;
}

}  // namespace engine
