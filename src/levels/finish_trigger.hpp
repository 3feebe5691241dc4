#pragma once

#include "engine/world/component.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates {

// A trigger volume that wins the level a little after the player's object enters it.
class Finish : public engine::Component {
public:
    ENGINE_TYPE_NAME("Templates.Finish")

    bool callWin = true;
    float delay = 1.0f;

    static void Reflect(engine::TypeBuilder<Finish>& type);

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace Templates
