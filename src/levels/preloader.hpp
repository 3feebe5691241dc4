#pragma once

#include "engine/world/component.hpp"
#include "levels/level_manager.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates {

// Sits in the game's first scene and resumes the run at the level the player was on.
class Preloader : public engine::Component {
public:
    ENGINE_TYPE_NAME("Templates.Preloader")

    engine::Ref<LevelManagement::LevelManager> levelManager;

    static void Reflect(engine::TypeBuilder<Preloader>& type);

    void OnStart() override;
};

}  // namespace Templates
