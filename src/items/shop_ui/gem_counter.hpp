#pragma once

#include "engine/world/component.hpp"
#include "engine/world/object.hpp"

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates::ItemSystems::ShopSystem::UI {

// The gem counter: shown only while the shop sells something for gems, and then always showing
// the gems held, so a price in gems is never a surprise.
class GemCounter : public engine::Component {
public:
    ENGINE_TYPE_NAME("Templates.ItemSystems.ShopSystem.UI.GemCounter")

    engine::Ref<engine::Text> _gemsText;
    // What shows only with gem prices, when not this object: a counter inside a window that
    // opens later is followed from outside it, so that opening the window subscribes nothing.
    engine::Ref<engine::GameObject> _counter;

    static void Reflect(engine::TypeBuilder<GemCounter>& type);
    void OnStart() override;

private:
    void UpdateText();
};

}  // namespace Templates::ItemSystems::ShopSystem::UI
