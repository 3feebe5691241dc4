#pragma once

#include "engine/ui/text.hpp"
#include "progress/scene_line_progress_bar.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates::UI {

// The level number at the top of a level's screen; it hides itself when the level is won or lost.
// It is a line bar too, with operations to set its range and value.
class LevelProgressBar : public SceneLineProgressBar<LevelProgressBar> {
public:
    ENGINE_TYPE_NAME("Templates.UI.LevelProgressBar")

    engine::Ref<engine::Text> levelNumber;

    void InitializeProgress(float minValue, float maxValue, float currentValue);
    void UpdateProgress(float currentValue);

    static void Reflect(engine::TypeBuilder<LevelProgressBar>& type);

    void OnCreate() override;

private:
    InitialData<LevelProgressBar> initialData;
    UpdateData<LevelProgressBar> updateData;
};

}  // namespace Templates::UI
