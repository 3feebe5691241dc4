/*
 * Hands the track's name and volume to the world's Audio extension whenever the component is
 * enabled, and declares both as reflected fields.
 */
#include "engine/audio/music_player.hpp"

#include "engine/audio/audio.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/world.hpp"

namespace engine {

void MusicPlayer::OnEnable() {
    world().Extension<Audio>().PlayMusic(music, volume);
}

void MusicPlayer::Reflect(TypeBuilder<MusicPlayer>& type) {
    type.Field<&MusicPlayer::music>("music").Field<&MusicPlayer::volume>("volume");
}

}  // namespace engine
