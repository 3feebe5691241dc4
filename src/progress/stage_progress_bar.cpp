/*
 * Builds and repaints a row of images in which each point stands for one stage. Start loads the
 * values, logs them and makes the row; after that each MoveTo stores a value, checks for the
 * finish and repaints the points next to the new stage. The row has to exist before a repaint can
 * show anything, because UpdateVisual takes its bounds from the number of points made.
 */
#include "progress/stage_progress_bar.hpp"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.hpp"
#include "engine/base/errors.hpp"
#include "engine/content/content_build.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"

namespace {

constexpr const char* kAnimationWarning =
    "If you want to animate stage point set 'AnimationHash' in stage bar script and add an "
    "Animator component to stage point prefab with necessary animation.";

}  // namespace

::SmoothType StageProgressBar::SmoothType() const {
    throw engine::NotImplementedError("Stage progress bars not implements smoothing.");
}

float StageProgressBar::SmoothDuration() const {
    throw engine::NotImplementedError("Stage progress bars not implements  smoothing.");
}

float StageProgressBar::CurrentVisualValue() const {
    // Mirrors the value within 1 to the maximum: with a maximum of 5, value 5 shows as 1 and value
    // 1 shows as 5.
    if (visualBehaviour == ::VisualBehaviour::InvertedRelativeToActual) {
        return values_.MaxValue - (values_.CurrentValue - 1);
    }
    return values_.CurrentValue;
}

void StageProgressBar::InitializeVisual() {
    // A restart replaces the row, so the earlier points are destroyed first. A point that is
    // already gone reads as null and is skipped.
    if (pointsMade_) {
        for (const engine::Ref<engine::Image>& point : stagePoints_) {
            if (engine::Image* image = point.Get()) {
                world().Destroy(image->gameObject());
            }
        }
    }
    if (!stagePointImagePrefab) {
        throw engine::NullReferenceError(gameObject().name() + ": " + std::string(TypeName()) +
                                         ".stagePointImagePrefab is not set");
    }
    engine::Transform* parent =
        stagePointsParentPanel ? &stagePointsParentPanel->transform() : nullptr;
    // The maximum alone sets the length, whatever the minimum is: 5 gives five points, at indices
    // 0 to 4.
    stagePoints_.assign(PointsFor(values_.MaxValue), nullptr);
    // A range that is not whole gets the points of its whole part.
    for (std::size_t i = 0; i < stagePoints_.size(); ++i) {
        engine::GameObject& point = engine::Instantiate(world(), *stagePointImagePrefab, parent);
        auto* image = point.GetComponent<engine::Image>();
        if (image == nullptr) {
            throw engine::NullReferenceError(stagePointImagePrefab->path() + " has no Image");
        }
        image->preserveAspect = true;
        image->sprite = nextStageSprite;
        stagePoints_[i] = image;
    }
    pointsMade_ = true;
    // Only the lookup order is turned round, not the objects under the parent: stage 0 becomes the
    // point made last.
    if (fillDirection == ::FillDirection::Reverted) {
        std::reverse(stagePoints_.begin(), stagePoints_.end());
    }
    // An empty row has no stage 0, and looking it up would throw.
    if (!stagePoints_.empty()) {
        SetStagePointSprite(0, currentStageSprite);
    }
}

std::size_t StageProgressBar::PointsFor(float maxValue) const {
    // Not a number, or none below zero: no points.
    if (!(maxValue > 0)) {
        return 0;
    }
    if (maxValue > static_cast<float>(kMaxStagePoints)) {
        world().log().Warning(
            "{0}: {1}.MaxValue {2} asks for more than {3} stage points; the row "
            "shows {3}",
            gameObject().name(), TypeName(), maxValue, kMaxStagePoints);
        return kMaxStagePoints;
    }
    // The checks above bound the value, so the cast cannot overflow. 2.9 gives 2 points, and 0.5
    // gives none.
    return static_cast<std::size_t>(std::trunc(maxValue));
}

// Repaints just the stage and its two neighbours. With 5 points and a value of 2.7, k is 2: point
// 3 gets the next sprite, point 1 the complete one and point 2 the current one. Points further off
// keep what they show, so the row relies on the value moving a stage at a time.
void StageProgressBar::UpdateVisual() {
    const float visual = std::trunc(CurrentVisualValue());
    // A value that is not a number stands at no stage; one far outside the row is clamped just
    // outside it, which changes the same points as the value itself would.
    if (std::isnan(visual)) {
        return;
    }
    const auto n = static_cast<std::int32_t>(stagePoints_.size());
    // The clamp has to come before the cast, since converting a float that does not fit the
    // integer is undefined. With 5 points, 1000 becomes 7, whose neighbour 6 is still outside the
    // row.
    const auto k =
        static_cast<std::int32_t>(std::clamp(visual, -2.0f, static_cast<float>(n) + 2.0f));
    if (IndexIsNotOutOfRange(k + 1, 1, n)) {
        SetStagePointSprite(k + 1, nextStageSprite);
    }
    if (IndexIsNotOutOfRange(k - 1, 0, n)) {
        SetStagePointSprite(k - 1, completeStageSprite);
        if (Animate) {
            AnimateStagePoint(k - 1);
        }
    }
    if (IndexIsNotOutOfRange(k, 0, n)) {
        SetStagePointSprite(k, currentStageSprite);
    }
}

void StageProgressBar::Start(float minValue, float maxValue, float currentValue) {
    // The values go in first, because the report and the number of points are read from them.
    values_.Start(minValue, maxValue, currentValue);
    world().log().Info(InitializedLine() + values_.Report(visualBehaviour, fillDirection));
    PrepareFinishLines();
    InitializeVisual();
}

void StageProgressBar::MoveTo(float value) {
    values_.CurrentValue = value;
    CheckProgress();
    UpdateVisual();
}

void StageProgressBar::SetStagePointSprite(std::int32_t index, const engine::SpritePtr& sprite) {
    // The lookup throws on an index outside the row, so callers check the range before they call.
    if (engine::Image* image = stagePoints_.at(static_cast<std::size_t>(index)).Get()) {
        image->sprite = sprite;
    }
}

void StageProgressBar::AnimateStagePoint(std::int32_t index) {
    engine::Image* image = stagePoints_.at(static_cast<std::size_t>(index)).Get();
    auto* animator =
        image != nullptr ? image->gameObject().GetComponent<engine::Animator>() : nullptr;
    // A missing hash, Animator or image only warns; the sprite set before this call stays.
    if (AnimationHash == 0 || animator == nullptr) {
        world().log().Warning(kAnimationWarning);
        return;
    }
    // At once and from the state's start, as a cross-fade of no length would.
    animator->Play(AnimationHash);
}
