/*
 * Keeps a text in step with the player's gems, provided the catalogue has at least one item priced
 * in gems. That is decided once, at start: either the counter is hidden for good as far as this
 * component goes, or it follows the wallet.
 */
#include "items/shop_ui/gem_counter.hpp"

#include <string>

#include "core/required.hpp"
#include "economy/currency_type.hpp"
#include "economy/player_wallet.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/ui/text.hpp"
#include "engine/world/game_object.hpp"
#include "items/shop/shop.hpp"

namespace Templates::ItemSystems::ShopSystem::UI {

void GemCounter::OnStart() {
    if (!Shop::Instance().HasItemPricedIn(CurrencyType::Gem)) {
        // Without a separate counter object, the component hides its own object. Returning here
        // also leaves the wallet unsubscribed.
        engine::GameObject* counter = _counter.Get();
        (counter != nullptr ? *counter : gameObject()).SetActive(false);
        return;
    }
    PlayerWallet::Instance().OnCurrencyChanged.Add<&GemCounter::UpdateText>(this);
    // Writes the starting balance, which would otherwise wait for the first wallet change.
    UpdateText();
}

void GemCounter::UpdateText() {
    const std::int32_t gems =
        PlayerWallet::Instance().GetCurrencyCurrentValue(EnumName(CurrencyType::Gem));
    Required(_gemsText, kTypeName, "_gemsText").SetText(std::to_string(gems));
}

void GemCounter::Reflect(engine::TypeBuilder<GemCounter>& type) {
    type.Field<&GemCounter::_gemsText>("_gemsText").Field<&GemCounter::_counter>("_counter");
}

}  // namespace Templates::ItemSystems::ShopSystem::UI
