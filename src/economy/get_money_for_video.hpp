#pragma once

#include <cstdint>

#include "engine/world/component.hpp"
#include "engine/world/object.hpp"

namespace engine {
class Button;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates::UI {

// A button that offers a fixed number of coins for a watched rewarded video.
class GetMoneyForVideo : public engine::Component {
public:
    ENGINE_TYPE_NAME("Templates.UI.GetMoneyForVideo")

    std::int32_t _moneyAmount = 0;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Transform> coinsMoveFrom;

    static void Reflect(engine::TypeBuilder<GetMoneyForVideo>& type);

    void OnCreate() override;

private:
    void TryGetMoneyForVideo();
    void OnVideoRewarded();
};

}  // namespace Templates::UI
