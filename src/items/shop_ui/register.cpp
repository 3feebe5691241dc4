/*
 * Registers the components of the shop window with the engine's type registry. The base page
 * ShopTab is registered beside the pages UniversalShopTab and ExampleShopTab, and a new component
 * of this window needs its own line here.
 */
#include "items/shop_ui/register.hpp"

#include "engine/reflection/reflection.hpp"
#include "items/shop_ui/gem_counter.hpp"
#include "items/shop_ui/shop_viewer.hpp"
#include "items/shop_ui/tab_button.hpp"
#include "items/shop_ui/universal_shop_tab.hpp"

namespace Templates {

void RegisterShopUiTypes(engine::TypeRegistry& registry) {
    using namespace ItemSystems::ShopSystem::UI;
    registry.Component<ShopItemButton>();
    registry.Component<BuyButton>();
    registry.Component<TabButton>();
    registry.Component<ShopTab>();
    registry.Component<UniversalShopTab>();
    registry.Component<ExampleShopTab>();
    registry.Component<ShopViewer>();
    registry.Component<GemCounter>();
}

}  // namespace Templates
