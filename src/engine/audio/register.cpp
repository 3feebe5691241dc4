/*
 * Enters the audio components into the type registry the caller passes, keeping no state of its
 * own.
 */
#include "engine/audio/register.hpp"

#include "engine/audio/click_sound.hpp"
#include "engine/audio/music_player.hpp"
#include "engine/reflection/reflection.hpp"

namespace engine {

void RegisterAudioTypes(TypeRegistry& registry) {
    registry.Component<ClickSound>();
    registry.Component<MusicPlayer>();
}

}  // namespace engine
