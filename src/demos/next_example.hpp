#pragma once

#include <cstdint>

#include "engine/world/component.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// A button that loads another demonstration scene, by build index.
class NextExample : public engine::Component {
public:
    ENGINE_TYPE_NAME("NextExample")

    std::int32_t sceneIndex = 0;

    static void Reflect(engine::TypeBuilder<NextExample>& type);

    void OnStart() override;

private:
    void LoadNext();
};
