/*
 * Pays gems into the wallet when the hub raises OnWinLevel. The amount is read at payout, and the
 * wallet itself logs the change and tells its listeners.
 */
#include "economy/win_gem_reward.hpp"

#include "core/observer.hpp"
#include "economy/currency_type.hpp"
#include "economy/player_wallet.hpp"
#include "engine/reflection/reflection.hpp"

namespace Templates {

void WinGemReward::OnStart() {
    Observer::Instance().OnWinLevel.Add<&WinGemReward::PayOut>(this);
}

void WinGemReward::PayOut() {
    PlayerWallet::Instance().IncreaseCurrency(EnumName(CurrencyType::Gem), _gems);
}

void WinGemReward::Reflect(engine::TypeBuilder<WinGemReward>& type) {
    type.Field<&WinGemReward::_gems>("_gems");
}

}  // namespace Templates
