#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/content_model.hpp"
#include "engine/graphics/sprite.hpp"
#include "engine/ui/image.hpp"
#include "engine/world/component.hpp"
#include "progress/bar_base.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// What every stage bar does: one point per stage, made from a template under a parent panel;
// passed points show the complete sprite, the point the value stands at the current sprite and
// the points ahead the next sprite. Stage bars have no smoothing.
class StageProgressBar : public BarBase {
public:
    static constexpr const char* kFinishedAtMax = " with CurrentProgress() >= 1";
    static constexpr const char* kFinishedAtMin = " with CurrentProgress() <= 0";
    // A row longer than this is a content fault; building millions of points would stall the game.
    static constexpr std::size_t kMaxStagePoints = 1000;

    engine::SpritePtr nextStageSprite;
    engine::SpritePtr currentStageSprite;
    engine::SpritePtr completeStageSprite;
    engine::TemplateRef stagePointImagePrefab;
    engine::Ref<engine::GameObject> stagePointsParentPanel;
    bool Animate = false;
    ::VisualBehaviour visualBehaviour = ::VisualBehaviour::SameAsActual;
    ::FillDirection fillDirection = ::FillDirection::Original;

    ::VisualBehaviour VisualBehaviour() const override { return visualBehaviour; }
    ::FillDirection FillDirection() const override { return fillDirection; }
    // Reading either smoothing property is an error: stage bars have none.
    ::SmoothType SmoothType() const override;
    float SmoothDuration() const override;

    // The stage the points show.
    float CurrentVisualValue() const;
    void InitializeVisual() override;
    void UpdateVisual() override;

    // The points, indexed by stage.
    const std::vector<engine::Ref<engine::Image>>& stagePoints() const { return stagePoints_; }

    template <class Bar>
    static void ReflectFields(engine::TypeBuilder<Bar>& type) {
        type.template Field<&Bar::nextStageSprite>("nextStageSprite")
            .template Field<&Bar::currentStageSprite>("currentStageSprite")
            .template Field<&Bar::completeStageSprite>("completeStageSprite")
            .template Field<&Bar::stagePointImagePrefab>("stagePointImagePrefab")
            .template Field<&Bar::stagePointsParentPanel>("stagePointsParentPanel")
            .template Field<&Bar::Animate>("Animate")
            .template Field<&Bar::visualBehaviour>("visualBehaviour")
            .template Field<&Bar::fillDirection>("fillDirection");
    }

protected:
    // Name hash of the animation state a completed point plays; a derived bar sets it.
    std::int32_t AnimationHash = 0;

    void Start(float minValue, float maxValue, float currentValue);
    void MoveTo(float value);

private:
    static bool IndexIsNotOutOfRange(std::int32_t index, std::int32_t min, std::int32_t max) {
        return min <= index && index < max;
    }
    // The number of points a range's maximum asks for, within 0..kMaxStagePoints.
    std::size_t PointsFor(float maxValue) const;
    void SetStagePointSprite(std::int32_t index, const engine::SpritePtr& sprite);
    void AnimateStagePoint(std::int32_t index);

    std::vector<engine::Ref<engine::Image>> stagePoints_;
    bool pointsMade_ = false;
};
