#pragma once

#include <cstdint>

#include "engine/world/component.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates {

// Gems for winning the level it is placed in: the boss levels carry it, so that gems, which buy
// what coins cannot, are earned by beating the hardest boards.
class WinGemReward : public engine::Component {
public:
    ENGINE_TYPE_NAME("Templates.WinGemReward")

    std::int32_t _gems = 2;

    static void Reflect(engine::TypeBuilder<WinGemReward>& type);
    void OnStart() override;

private:
    void PayOut();
};

}  // namespace Templates
