#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Scene;

// Fills a new scene with its objects; the scene's creation steps run after it returns.
using SceneBuilder = std::function<void(Scene&)>;

// A loaded scene: it owns its objects in creation order and keeps its root objects' order.
class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    std::span<const std::unique_ptr<GameObject>> objects() const { return objects_; }
    std::span<Transform* const> roots() const { return roots_; }
    std::vector<GameObject*> GetRootGameObjects() const;

private:
    friend class World;
    friend class Transform;

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Transform*> roots_;
};

}  // namespace engine
