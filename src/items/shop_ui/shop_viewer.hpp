#pragma once

#include <vector>

#include "engine/ui/button.hpp"
#include "engine/world/component.hpp"
#include "engine/world/game_object.hpp"
#include "items/shop_ui/shop_tab.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates::ItemSystems::ShopSystem::UI {

// The shop window of a level: opened and closed by its buttons, a row of tabs over its pages, a
// mark while any page holds new items; it goes away for good once the level is won or lost.
class ShopViewer : public engine::Component {
public:
    ENGINE_TYPE_NAME("Templates.ItemSystems.ShopSystem.UI.ShopViewer")

    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::Button> open;
    engine::Ref<engine::Button> close;
    engine::Ref<engine::GameObject> newItemIndicator;
    std::vector<engine::Ref<ShopTab>> tabs;

    void SwitchTabs(ShopTab* clickedTab);
    void UpdateTabsItemsStatuses();

    static void Reflect(engine::TypeBuilder<ShopViewer>& type);

    void OnStart() override;

private:
    void OpenShop();
    void CloseShop();
    void Hide();
    void UpdateNewItemsIndication();
    ShopTab& Tab(std::size_t index) const;
};

}  // namespace Templates::ItemSystems::ShopSystem::UI
