#pragma once

#include <cstdint>
#include <string_view>

#include "core/singleton.hpp"
#include "engine/world/object.hpp"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates::UI {

// The coin flight: a stream of pooled coin images flying from a point of the screen to the coin
// icon. It is decoration only; the wallet has been credited before the first coin leaves.
class CoinAnimator : public Singleton<CoinAnimator> {
public:
    ENGINE_TYPE_NAME("Templates.UI.CoinAnimator")

    static constexpr std::string_view PoolCoinUI = "CoinUI";

    float _spawnPeriod = 0;
    float _lifeTime = 0;
    std::int32_t _coinsCount = 0;

    // Starts a flight and returns at once; several flights may run side by side.
    void SpawnMovingCoins(engine::Ref<engine::Transform> moveFrom,
                          engine::Ref<engine::Transform> moveTo);

    static void Reflect(engine::TypeBuilder<CoinAnimator>& type);

    void OnStart() override;

private:
    engine::Routine SpawnCoins(engine::Ref<engine::Transform> moveFrom,
                               engine::Ref<engine::Transform> moveTo);
    // Tells the hub of each coin that reaches the counter, as the coins arrive.
    engine::Routine CountLandings();
};

}  // namespace Templates::UI
