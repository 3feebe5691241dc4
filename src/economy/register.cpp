/*
 * Hands the economy's components to the engine's type registry, including the gem reward for a won
 * level, which sits beside the wallet it pays into.
 */
#include "economy/register.hpp"

#include "economy/coin_animator.hpp"
#include "economy/currency_viewer.hpp"
#include "economy/get_money_for_video.hpp"
#include "economy/player_wallet.hpp"
#include "economy/win_gem_reward.hpp"
#include "engine/reflection/reflection.hpp"

namespace Templates {

void RegisterEconomyTypes(engine::TypeRegistry& registry) {
    registry.Component<PlayerWallet>();
    registry.Component<WinGemReward>();
    registry.Component<UI::CurrencyViewer>();
    registry.Component<UI::CoinAnimator>();
    registry.Component<UI::GetMoneyForVideo>();
}

}  // namespace Templates
