/*
 * Shows gift progress as a line bar with a percentage label. Callers pass percent, while the bar
 * works in fractions of one. UpdateVisualProgress moves the bar and starts a routine that counts
 * the label from the last stored fraction to the new one, which becomes the next starting point
 * once the count ends.
 */
#include "finish/next_gift_progress_bar.hpp"

#include <algorithm>
#include <cstdio>

#include "core/required.hpp"
#include "engine/base/format.hpp"
#include "engine/base/math.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/world.hpp"

namespace Templates::ItemSystems::GiftSystem::UI {

namespace {

// A whole percent fits the label's own buffer, so the count writes without allocating.
void WriteWholePercent(engine::Text& label, int percent) {
    // Sixteen bytes hold any 32-bit value with its sign, the percent sign and the terminator, 13
    // at the longest.
    char buffer[16];
    const int length = std::snprintf(buffer, sizeof buffer, "%d%%", percent);
    // A negative length means formatting failed; it becomes 0 and leaves the label empty.
    label.text.assign(buffer, static_cast<std::size_t>(std::max(length, 0)));
}

}  // namespace

void NextGiftProgressBar::Reflect(engine::TypeBuilder<NextGiftProgressBar>& type) {
    ReflectFields(type);
    type.Field<&NextGiftProgressBar::progressText>("progressText");
}

engine::Text& NextGiftProgressBar::Label() const {
    return Required(progressText, kTypeName, "progressText");
}

void NextGiftProgressBar::Initialize(float progress) {
    _lastProgress = progress / 100.0f;
    // Seven significant digits, so that 0.3 of the bar reads 30, not the float's 30.000002.
    Label().SetText(engine::GeneralText(_lastProgress * 100.0f, 7) + "%");
    Initialize(0.0f, 1.0f, _lastProgress);
}

void NextGiftProgressBar::UpdateVisualProgress(float progress) {
    // Progress beyond the range is cut, so 130 percent fills the bar to 1.
    _currentProgress = engine::Clamp(progress / 100.0f, 0.0f, 1.0f);
    UpdateCurrentProgress(_currentProgress);
    StartRoutine(AnimateProgressText());
}

engine::Routine NextGiftProgressBar::AnimateProgressText() {
    float timer = 0;
    const float duration = kCountDuration;
    const float fixedStep = world().time().fixedDeltaTime();
    do {
        timer += fixedStep;
        const float factor = engine::Clamp(timer / duration, 0.0f, 1.0f);
        const float shown =
            _lastProgress * 100.0f + (_currentProgress * 100.0f - _lastProgress * 100.0f) * factor;
        // Going from 20 to 50 percent, a factor of 0.5 shows 35; the cast drops any fraction.
        WriteWholePercent(Label(), static_cast<int>(shown));
        co_await engine::NextPhysicsStep();
    } while (timer < duration);
    _lastProgress = _currentProgress;
}

}  // namespace Templates::ItemSystems::GiftSystem::UI
