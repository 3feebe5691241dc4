#pragma once

#include <vector>

#include "engine/ui/rect_transform.hpp"
#include "engine/world/component.hpp"
#include "items/shop_ui/shop_item_button.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates::ItemSystems::ShopSystem::UI {

class TabButton;

// One page of the shop window: a list of item buttons of which the clicked one shows its
// selection mark. The working page derives from it.
class ShopTab : public engine::Component {
public:
    ENGINE_TYPE_NAME("Templates.ItemSystems.ShopSystem.UI.ShopTab")

    engine::Ref<TabButton> openTabButton;
    engine::Ref<engine::RectTransform> rectTransform;
    std::vector<engine::Ref<ShopItemButton>> itemButtons;

    TabButton& OpenTabButton() const;

    virtual void Initialize();
    virtual void UpdateItemsStatuses() {}
    virtual void OnShopClosed() {}
    virtual bool HasFreshItems() { return false; }

    // Shows the page on top of the others, or only clears its tab's selected look.
    void SetSelected(bool value);

    static void Reflect(engine::TypeBuilder<ShopTab>& type);

protected:
    // The fields of every page, for the pages that derive from this one.
    template <class T>
    static void ReflectTabFields(engine::TypeBuilder<T>& type);

    ShopItemButton& ItemButton(std::size_t index) const;

private:
    void UpdateItemButtonsSelection(ShopItemButton& selected);
};

}  // namespace Templates::ItemSystems::ShopSystem::UI
