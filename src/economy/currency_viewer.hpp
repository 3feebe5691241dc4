#pragma once

#include "core/singleton.hpp"
#include "engine/world/object.hpp"

namespace engine {
class Text;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates::UI {

// The coin counter: a label that always shows the coins held, beside the icon that flying coins
// aim at.
class CurrencyViewer : public Singleton<CurrencyViewer> {
public:
    ENGINE_TYPE_NAME("Templates.UI.CurrencyViewer")

    engine::Ref<engine::Text> _coinsText;
    engine::Ref<engine::Transform> _coinImage;

    engine::Ref<engine::Transform> CoinImage() const { return _coinImage; }
    void UpdateCoinsTextInstantly();

    static void Reflect(engine::TypeBuilder<CurrencyViewer>& type);

    void OnStart() override;
};

}  // namespace Templates::UI
