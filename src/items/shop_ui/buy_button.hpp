/*
 * Declares the buy button as a passive view. Its owner calls Show with a currency and an amount,
 * and subscribes to OnClicked to carry out the purchase. The button keeps neither the item nor the
 * price, so the listener must know what is being bought.
 */
#pragma once

#include <cstdint>

#include "economy/currency_type.hpp"
#include "engine/base/callback_list.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/world/component.hpp"
#include "engine/world/game_object.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates::ItemSystems::ShopSystem::UI {

// The buy button of a shop page: the selected item's price in coins or videos, dimmed while the
// player cannot pay.
class BuyButton : public engine::Component {
public:
    ENGINE_TYPE_NAME("Templates.ItemSystems.ShopSystem.UI.BuyButton")

    engine::Ref<engine::Button> _button;
    // Holds the view for ordinary prices; exactly one of this and _oneVideoBlock is active after
    // Show.
    engine::Ref<engine::GameObject> _buyForBlock;
    engine::Ref<engine::Text> _priceAmountText;
    engine::Ref<engine::Image> _currencyImage;
    engine::Ref<engine::GameObject> _oneVideoBlock;
    engine::Ref<engine::CanvasGroup> buttonGroup;

    engine::CallbackList<> OnClicked;

    void Show(Templates::CurrencyType currencyType, std::int32_t priceAmount);
    // Changes only opacity and interactability. The colour of the price stays as the last Show
    // left it.
    void SetButtonClickable(bool hasCurrency);

    static void Reflect(engine::TypeBuilder<BuyButton>& type);

    void OnCreate() override;

private:
    void RaiseClicked();
    void UpdatePriceView(Templates::CurrencyType currencyType, std::int32_t priceAmount,
                         bool playerHasCurrency);
};

}  // namespace Templates::ItemSystems::ShopSystem::UI
