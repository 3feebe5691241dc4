/*
 * Subscribes to the level-won event on creation and plays the listed effects when it is raised.
 */
#include "finish/win_celebration.hpp"

#include "core/observer.hpp"
#include "core/required.hpp"
#include "engine/reflection/reflection.hpp"

namespace Templates::UI {

void WinCelebration::OnCreate() {
    Observer::Instance().OnWinLevel.Add<&WinCelebration::Celebrate>(this);
}

void WinCelebration::Celebrate() {
    for (const engine::Ref<engine::ParticleSystem>& effect : effects) {
        // Each entry must be set, as Required checks it; an empty list plays nothing.
        Required(effect, kTypeName, "effects").Play();
    }
}

void WinCelebration::Reflect(engine::TypeBuilder<WinCelebration>& type) {
    type.Field<&WinCelebration::effects>("effects");
}

}  // namespace Templates::UI
