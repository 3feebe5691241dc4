#pragma once

#include "engine/world/component.hpp"

namespace engine {

template <class T>
class TypeBuilder;

// Lays the active children of its object out in a row, centred on the object's pivot, each at
// its own width with spacing between them. It arranges after the frame's updates, so children
// made during the frame are in place when it is drawn.
class HorizontalLayoutGroup : public Component {
public:
    ENGINE_TYPE_NAME("HorizontalLayoutGroup")
    static void Reflect(TypeBuilder<HorizontalLayoutGroup>& type);

    float spacing = 0;

    void Arrange();
    void OnLateUpdate() override { Arrange(); }
};

}  // namespace engine
