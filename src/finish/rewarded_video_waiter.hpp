#pragma once

#include "engine/world/component.hpp"
#include "engine/world/object.hpp"
#include "finish/wait_visual.hpp"

namespace engine {
class CanvasGroup;
class Image;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates::UI {

// Polls the ads manager a few times a second while enabled and shows whether a rewarded video is
// ready: by fading the widgets that need it, or by swapping in a spinning loading picture.
class RewardedVideoWaiter : public engine::Component {
public:
    ENGINE_TYPE_NAME("Templates.UI.RewardedVideoWaiter")

    WaitVisual waitVisual = WaitVisual::FadeWhileWait;
    engine::Ref<engine::Image> loadImage;
    engine::Ref<engine::CanvasGroup> fadeWhileWait;

    static void Reflect(engine::TypeBuilder<RewardedVideoWaiter>& type);

    void OnEnable() override;
    void OnDisable() override;

private:
    using DisplayStep = void (RewardedVideoWaiter::*)(bool available);

    engine::Routine WaitForVideo(DisplayStep display);
    void UpdateFade(bool available);
    void UpdateLoadImage(bool available);

    float updateStep = 0;
};

}  // namespace Templates::UI
