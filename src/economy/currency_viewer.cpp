/*
 * Keeps the coin label in step with the wallet by listening to its change event and reading the
 * balance afresh each time.
 */
#include "economy/currency_viewer.hpp"

#include "core/required.hpp"
#include "economy/currency_type.hpp"
#include "economy/player_wallet.hpp"
#include "engine/base/format.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/ui/text.hpp"

namespace Templates::UI {

void CurrencyViewer::Reflect(engine::TypeBuilder<CurrencyViewer>& type) {
    type.Field<&CurrencyViewer::_coinsText>("_coinsText")
        .Field<&CurrencyViewer::_coinImage>("_coinImage");
}

void CurrencyViewer::OnStart() {
    PlayerWallet::Instance().OnCurrencyChanged.Add<&CurrencyViewer::UpdateCoinsTextInstantly>(this);
    // The subscription reports only later changes, so the starting balance is written here.
    UpdateCoinsTextInstantly();
}

// Also runs when gems change, since the event does not say which currency moved.
void CurrencyViewer::UpdateCoinsTextInstantly() {
    const std::int32_t coins =
        PlayerWallet::Instance().GetCurrencyCurrentValue(EnumName(CurrencyType::Coin));
    Required(_coinsText, kTypeName, "_coinsText").SetText(engine::ToText(coins));
}

}  // namespace Templates::UI
