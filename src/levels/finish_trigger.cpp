#include "levels/finish_trigger.hpp"

#include "core/constants.hpp"
#include "core/delay_handler.hpp"
#include "core/observer.hpp"
#include "engine/physics/collider.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/game_object.hpp"

namespace Templates {

void Finish::OnTriggerEnter(engine::Collider& other) {
    if (!callWin || !other.gameObject().CompareTag(Constants::Tags::Player)) {
        return;
    }
    // The call outlives this frame and maybe the scene, so it holds the hub weakly and does
    // nothing once that hub is gone.
    engine::Ref<Observer> hub = &Observer::Instance();
    DelayHandler::Instance().DelayedCallAsync(delay, [hub] {
        if (Observer* live = hub.Get()) {
            live->CallOnWinLevel();
        }
    });
}

void Finish::Reflect(engine::TypeBuilder<Finish>& type) {
    type.Field<&Finish::callWin>("callWin").Field<&Finish::delay>("delay");
}

}  // namespace Templates
