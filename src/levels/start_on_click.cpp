#include "levels/start_on_click.hpp"

#include "core/observer.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"

namespace Templates::UI {

// Any first touch starts the level, on the board or on the interface above it, so that a level
// given up before its board was touched still reports its start and its end.
void StartOnClick::OnUpdate() {
    if (!world().input().screen().pointerPressed) {
        return;
    }
    Observer::Instance().OnStartGame.Raise();
    gameObject().SetActive(false);
}

}  // namespace Templates::UI
