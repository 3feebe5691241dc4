#pragma once

namespace engine {

class TypeRegistry;

// The components that place sounds in content: a button's click sound and a scene's music.
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace engine
