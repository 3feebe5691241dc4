/*
 * Fills the level label once at creation and passes range and value changes on to the inherited
 * line bar through two kept data records.
 */
#include "levels/level_progress_bar.hpp"

#include <string>

#include "core/observer.hpp"
#include "engine/reflection/reflection.hpp"
#include "levels/hide_on_level_end.hpp"
#include "levels/level_manager.hpp"

namespace Templates::UI {

void LevelProgressBar::InitializeProgress(float minValue, float maxValue, float currentValue) {
    initialData = {minValue, maxValue, currentValue};
    Initialize(initialData);
}

void LevelProgressBar::UpdateProgress(float currentValue) {
    // The record is kept between calls, so only its current value changes here.
    updateData.CurrentValue = currentValue;
    UpdateCurrentProgress(updateData);
}

void LevelProgressBar::OnCreate() {
    if (engine::Text* label = levelNumber.Get()) {
        // An unset label skips only the number; the hiding below is still arranged.
        label->SetText(
            std::to_string(LevelManagement::LevelManager::Instance().CurrentDisplayLevelNumber()));
    }
    HideOnLevelEnd(*this);
}

void LevelProgressBar::Reflect(engine::TypeBuilder<LevelProgressBar>& type) {
    ReflectFields(type);
    type.Field<&LevelProgressBar::levelNumber>("levelNumber");
}

}  // namespace Templates::UI
