/*
 * Ties a button's clicks to a one-shot sound. OnCreate finds the Button on the same object,
 * subscribes Play to it and preloads the clip; without a Button it logs an error and the component
 * stays silent.
 */
#include "engine/audio/click_sound.hpp"

#include "engine/audio/audio.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/ui/button.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"

namespace engine {

void ClickSound::OnCreate() {
    Button* button = gameObject().GetComponent<Button>();
    if (button == nullptr) {
        world().log().Error("ClickSound on {0}: no Button on the object", gameObject().name());
        return;
    }
    button->onClick.Add<&ClickSound::Play>(this);
    world().Extension<Audio>().Preload(sound);
}

void ClickSound::Play() {
    // Asked at each click, because disabling the component does not take the handler off the
    // button.
    if (enabled()) {
        world().Extension<Audio>().PlaySound(sound, volume);
    }
}

void ClickSound::Reflect(TypeBuilder<ClickSound>& type) {
    type.Field<&ClickSound::sound>("sound").Field<&ClickSound::volume>("volume");
}

}  // namespace engine
