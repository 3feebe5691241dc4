#pragma once

#include <string>

#include "engine/world/component.hpp"

class Dancer;

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates {

// Plays a sound when the scene's hub raises an event, named as its callback list is
// ("OnWinLevel", "OnDancerSelected", "OnDancerMerged", ...). It listens from its first frame on,
// so it is put after the components that raise the level's first events.
class SoundOnEvent : public engine::Component {
public:
    ENGINE_TYPE_NAME("Templates.SoundOnEvent")
    static void Reflect(engine::TypeBuilder<SoundOnEvent>& type);

    std::string _event;
    std::string _sound;
    float _volume = 1;

    void OnCreate() override;
    void OnStart() override;

private:
    void Play();
    void PlayForDancer(Dancer& dancer);
};

}  // namespace Templates
