/*
 * Holds the body of ShopTab's field template apart from the class, so that each source file
 * reflecting a page type can instantiate it for that type.
 */
#pragma once

#include "items/shop_ui/shop_tab.hpp"
#include "items/shop_ui/tab_button.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates::ItemSystems::ShopSystem::UI {

template <class T>
void ShopTab::ReflectTabFields(engine::TypeBuilder<T>& type) {
    // The template keyword is required because type depends on T; without it the compiler would
    // read the angle bracket as a comparison.
    type.template Field<&ShopTab::openTabButton>("openTabButton")
        .template Field<&ShopTab::rectTransform>("rectTransform")
        .template Field<&ShopTab::itemButtons>("itemButtons");
}

}  // namespace Templates::ItemSystems::ShopSystem::UI
