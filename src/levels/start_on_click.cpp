#include "levels/start_on_click.hpp"

#include "core/observer.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"

namespace Templates::UI {

void StartOnClick::OnUpdate() {
    if (!world().input().GetPointerDown()) {
        return;
    }
    Observer::Instance().OnStartGame.Raise();
    gameObject().SetActive(false);
}

}  // namespace Templates::UI
