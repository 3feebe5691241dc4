#pragma once

#include <string>

#include "engine/world/component.hpp"

namespace engine {

template <class T>
class TypeBuilder;

// Plays a sound whenever the button on its object is clicked; content puts one on each button
// that should answer a tap.
class ClickSound : public Component {
public:
    ENGINE_TYPE_NAME("ClickSound")
    static void Reflect(TypeBuilder<ClickSound>& type);

    std::string sound = "tap";
    float volume = 1;

    void OnCreate() override;

private:
    void Play();
};

}  // namespace engine
