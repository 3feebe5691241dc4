#pragma once

#include "engine/ui/text.hpp"
#include "progress/go_line_progress_bar.hpp"

namespace Templates::ItemSystems::GiftSystem::UI {

// The gift panel's bar: a line bar over 0..1 with a label that counts the percentage up, one
// whole percent value per physics step, over one second.
class NextGiftProgressBar : public GOLineProgressBar {
public:
    ENGINE_TYPE_NAME("Templates.ItemSystems.GiftSystem.UI.NextGiftProgressBar")

    static constexpr float kCountDuration = 1.0f;

    engine::Ref<engine::Text> progressText;

    using GOLineProgressBar::Initialize;
    // Shows a gift's progress in percent at once.
    void Initialize(float progress);
    // Moves the bar to a gift's new progress in percent and counts the label up to it.
    void UpdateVisualProgress(float progress);

    static void Reflect(engine::TypeBuilder<NextGiftProgressBar>& type);

private:
    engine::Routine AnimateProgressText();
    engine::Text& Label() const;

    float _lastProgress = 0;
    float _currentProgress = 0;
};

}  // namespace Templates::ItemSystems::GiftSystem::UI
