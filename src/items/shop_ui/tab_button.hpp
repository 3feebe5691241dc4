#pragma once

#include "engine/base/callback_list.hpp"
#include "engine/ui/button.hpp"
#include "engine/world/component.hpp"
#include "engine/world/game_object.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates::ItemSystems::ShopSystem::UI {

class ShopTab;

// A tab of the shop window's row: a click asks for its page, which may be unset in the scene.
class TabButton : public engine::Component {
public:
    ENGINE_TYPE_NAME("Templates.ItemSystems.ShopSystem.UI.TabButton")

    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> selectedImage;
    engine::Ref<ShopTab> tabToOpen;

    engine::CallbackList<ShopTab*> OnClickedOpenTab;

    void SetSelected(bool value);

    static void Reflect(engine::TypeBuilder<TabButton>& type);

    void OnCreate() override;

private:
    void RaiseClicked() { OnClickedOpenTab.Raise(tabToOpen.Get()); }
};

}  // namespace Templates::ItemSystems::ShopSystem::UI
