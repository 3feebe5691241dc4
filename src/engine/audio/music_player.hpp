#pragma once

#include <string>

#include "engine/world/component.hpp"

namespace engine {

template <class T>
class TypeBuilder;

// Asks for a looping music track while it is enabled; the next scene's player of the same track
// keeps it going across the load.
class MusicPlayer : public Component {
public:
    ENGINE_TYPE_NAME("MusicPlayer")
    static void Reflect(TypeBuilder<MusicPlayer>& type);

    std::string music = "music";
    float volume = 0.5f;

    void OnEnable() override;
};

}  // namespace engine
