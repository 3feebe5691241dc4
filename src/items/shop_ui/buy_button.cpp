/*
 * Draws the price of an item and lets the button be pressed only when the wallet covers it. Show
 * is the entry point: it asks the wallet once, then passes that answer to both the price view and
 * the clickable state, so the two agree. A press is only passed on to the OnClicked listeners; no
 * currency is spent here.
 */
#include "items/shop_ui/buy_button.hpp"

#include "core/required.hpp"
#include "economy/player_wallet.hpp"
#include "engine/base/format.hpp"
#include "engine/reflection/reflection.hpp"
#include "items/shop/shop.hpp"

namespace Templates::ItemSystems::ShopSystem::UI {

void BuyButton::Reflect(engine::TypeBuilder<BuyButton>& type) {
    type.Field<&BuyButton::_button>("_button")
        .Field<&BuyButton::_buyForBlock>("_buyForBlock")
        .Field<&BuyButton::_priceAmountText>("_priceAmountText")
        .Field<&BuyButton::_currencyImage>("_currencyImage")
        .Field<&BuyButton::_oneVideoBlock>("_oneVideoBlock")
        .Field<&BuyButton::buttonGroup>("buttonGroup");
}

void BuyButton::OnCreate() {
    Required(_button, kTypeName, "_button").onClick.Add<&BuyButton::RaiseClicked>(this);
}

void BuyButton::RaiseClicked() {
    if (!OnClicked.Empty()) {
        OnClicked.Raise();
    }
}

// The wallet is read at the moment of the call and not watched, so a later change of balance needs
// another Show.
void BuyButton::Show(Templates::CurrencyType currencyType, std::int32_t priceAmount) {
    gameObject().SetActive(true);
    const bool playerHasCurrency =
        PlayerWallet::Instance().HasCurrency(EnumName(currencyType), priceAmount);
    UpdatePriceView(currencyType, priceAmount, playerHasCurrency);
    SetButtonClickable(playerHasCurrency);
}

void BuyButton::UpdatePriceView(Templates::CurrencyType currencyType, std::int32_t priceAmount,
                                bool playerHasCurrency) {
    // One video has its own block without a price: Video with 1 shows _oneVideoBlock, while Video
    // with 3 or Coin with 1 shows _buyForBlock.
    const bool oneVideo = priceAmount == 1 && currencyType == Templates::CurrencyType::Video;
    Required(_oneVideoBlock, kTypeName, "_oneVideoBlock").SetActive(oneVideo);
    Required(_buyForBlock, kTypeName, "_buyForBlock").SetActive(!oneVideo);
    // The text and picture are filled in for both blocks, so a currency without a sprite entry
    // throws even when the price is one video.
    engine::Text& price = Required(_priceAmountText, kTypeName, "_priceAmountText");
    price.color = playerHasCurrency ? engine::Color::White() : engine::Color::Red();
    price.SetText(engine::ToText(static_cast<std::int64_t>(priceAmount)));
    Required(_currencyImage, kTypeName, "_currencyImage").sprite =
        Shop::Instance().GetCurrencySprite(currencyType);
}

void BuyButton::SetButtonClickable(bool hasCurrency) {
    engine::CanvasGroup& group = Required(buttonGroup, kTypeName, "buttonGroup");
    group.alpha = hasCurrency ? 1.0f : 0.5f;
    group.interactable = hasCurrency;
}

}  // namespace Templates::ItemSystems::ShopSystem::UI
