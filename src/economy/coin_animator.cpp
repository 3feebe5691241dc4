#include "economy/coin_animator.hpp"

#include <vector>

#include "core/observer.hpp"
#include "core/required.hpp"
#include "engine/animation/tween.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/game_object.hpp"
#include "pooling/object_pooler.hpp"

namespace Templates::UI {

void CoinAnimator::Reflect(engine::TypeBuilder<CoinAnimator>& type) {
    type.Field<&CoinAnimator::_spawnPeriod>("_spawnPeriod")
        .Field<&CoinAnimator::_lifeTime>("_lifeTime")
        .Field<&CoinAnimator::_coinsCount>("_coinsCount");
}

void CoinAnimator::OnStart() {
    // A flight's coins are made with the scene and wait in their pool, so a flight allocates
    // nothing: all are taken out and placed under the flight together, then put back and given
    // back to the pool.
    ObjectPooler& pooler = ObjectPooler::Instance();
    std::vector<engine::Ref<engine::GameObject>> coins;
    engine::Transform* holder = nullptr;
    for (std::int32_t i = 0; i < _coinsCount; ++i) {
        engine::GameObject& coin = pooler.SpawnObject(PoolCoinUI);
        holder = coin.transform().parent();
        coin.transform().SetParent(&transform(), true);
        coins.emplace_back(coin);
    }
    for (const engine::Ref<engine::GameObject>& ref : coins) {
        if (engine::GameObject* coin = ref.Get()) {
            coin->transform().SetParent(holder, true);
            pooler.ReturnObject(*coin, coin->name());
        }
    }
}

void CoinAnimator::SpawnMovingCoins(engine::Ref<engine::Transform> moveFrom,
                                    engine::Ref<engine::Transform> moveTo) {
    StartRoutine(SpawnCoins(moveFrom, moveTo));
    StartRoutine(CountLandings());
}

engine::Routine CoinAnimator::CountLandings() {
    co_await engine::WaitForSeconds(_lifeTime);
    for (std::int32_t i = 0; i < _coinsCount; ++i) {
        if (Observer* hub = Observer::Find()) {
            hub->OnCoinLanded.Raise();
        }
        co_await engine::WaitForSeconds(_spawnPeriod);
    }
}

engine::Routine CoinAnimator::SpawnCoins(engine::Ref<engine::Transform> moveFrom,
                                         engine::Ref<engine::Transform> moveTo) {
    engine::Tweens& tweens = world().Extension<engine::Tweens>();
    for (std::int32_t i = 0; i < _coinsCount; ++i) {
        engine::GameObject& coin = ObjectPooler::Instance().SpawnObject(PoolCoinUI);
        coin.transform().SetParent(&transform(), true);
        // Both ends are read at each launch: a coin does not follow a target that moves later.
        coin.transform().SetPosition(Required(moveFrom, kTypeName, "moveFrom").position());
        tweens.Move(coin.transform(), Required(moveTo, kTypeName, "moveTo").position(), _lifeTime);
        // The coin goes back under its own name, which is its pool's tag.
        ObjectPooler::Instance().DelayedReturnObject(coin, coin.name(), _lifeTime);
        co_await engine::WaitForSeconds(_spawnPeriod);
    }
}

}  // namespace Templates::UI
