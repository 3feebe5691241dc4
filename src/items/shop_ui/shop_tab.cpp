/*
 * Implements the tab buttons and the common behaviour of the pages they open. A page listens to
 * its own item buttons and moves the selection mark to the one clicked; selecting a page marks its
 * tab button and brings the page to the front. Deriving pages reuse these parts and their
 * reflected fields.
 */
#include "items/shop_ui/shop_tab.hpp"

#include "core/required.hpp"
#include "engine/reflection/reflection.hpp"
#include "items/shop_ui/shop_tab_fields.hpp"
#include "items/shop_ui/tab_button.hpp"

namespace Templates::ItemSystems::ShopSystem::UI {

void TabButton::Reflect(engine::TypeBuilder<TabButton>& type) {
    type.Field<&TabButton::button>("button")
        .Field<&TabButton::selectedImage>("selectedImage")
        .Field<&TabButton::tabToOpen>("tabToOpen");
}

void TabButton::OnCreate() {
    Required(button, kTypeName, "button").onClick.Add<&TabButton::RaiseClicked>(this);
}

void TabButton::SetSelected(bool value) {
    Required(selectedImage, kTypeName, "selectedImage").SetActive(value);
}

void ShopTab::Reflect(engine::TypeBuilder<ShopTab>& type) {
    ReflectTabFields(type);
}

TabButton& ShopTab::OpenTabButton() const {
    return Required(openTabButton, kTypeName, "openTabButton");
}

// Checks both the index and the reference, so an empty slot in itemButtons is reported instead of
// skipped.
ShopItemButton& ShopTab::ItemButton(std::size_t index) const {
    if (index >= itemButtons.size()) {
        throw engine::OutOfRangeError(
            "Index was out of range. Must be non-negative and less than the size of the "
            "collection. (Parameter 'index')");
    }
    return Required(itemButtons[index], kTypeName, "itemButtons");
}

// Subscribes without checking for an earlier subscription, so it is meant to run once per page.
void ShopTab::Initialize() {
    for (std::size_t i = 0; i < itemButtons.size(); ++i) {
        ItemButton(i).OnClicked.Add<&ShopTab::UpdateItemButtonsSelection>(this);
    }
}

// Compares addresses, not items. With three buttons and a click on the second, the marks become
// off, on, off, so no earlier selection needs to be remembered.
void ShopTab::UpdateItemButtonsSelection(ShopItemButton& selected) {
    for (std::size_t i = 0; i < itemButtons.size(); ++i) {
        ShopItemButton& button = ItemButton(i);
        button.SetSelected(&button == &selected);
    }
}

void ShopTab::SetSelected(bool value) {
    OpenTabButton().SetSelected(value);
    // Pages are never hidden: the selected one is drawn over the rest.
    if (value) {
        // The last sibling is drawn on top. A deselected page keeps its place in the order and is
        // simply covered.
        Required(rectTransform, kTypeName, "rectTransform").SetAsLastSibling();
    }
}

}  // namespace Templates::ItemSystems::ShopSystem::UI
