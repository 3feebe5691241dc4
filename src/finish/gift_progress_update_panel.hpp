#pragma once

#include <string>

#include "engine/base/callback.hpp"
#include "engine/ui/image.hpp"
#include "engine/world/component.hpp"
#include "engine/world/game_object.hpp"
#include "finish/next_gift_progress_bar.hpp"
#include "finish/rewarded_panel.hpp"
#include "items/gifts/gifts_queue.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates::ItemSystems::GiftSystem::UI {

// The panel after a won level's reward: it adds the level's share to the next gift and, by the
// gift's state, offers a boost or the item's unlock for a rewarded video, or closes by itself.
class GiftProgressUpdatePanel : public engine::Component {
public:
    ENGINE_TYPE_NAME("Templates.ItemSystems.GiftSystem.UI.GiftProgressUpdatePanel")

    using Action = engine::Callback<>;

    static constexpr float ShowProgressDelay = 2.0f;

    engine::Ref<engine::GameObject> _panelContainer;
    engine::Ref<engine::Image> _giftImage;
    engine::Ref<engine::Image> _giftShadowImage;
    engine::Ref<NextGiftProgressBar> _nextGiftProgress;
    engine::Ref<Templates::UI::RewardedPanel> _boostPanel;
    engine::Ref<Templates::UI::RewardedPanel> _unlockPanel;

    void ShowPanel(Action onPanelClosed);
    // The gift the panel fills; none once every gift has been received.
    GiftItem* NextGift() const { return _nextGift; }

    static void Reflect(engine::TypeBuilder<GiftProgressUpdatePanel>& type);

    void OnStart() override;

private:
    void ShowOfferFor(GiftItem::GiftStatus status);
    void TryBoostProgress();
    void BoostProgress();
    void TryUnlockItemToUse();
    void UnlockItemToUse();
    void CloseLater();
    void Close();
    // Subscribes the panel's two outcome steps, then asks for the video.
    template <auto OnRewarded>
    void ShowRewardedVideo(const std::string& placement);

    GiftItem& Gift() const;
    NextGiftProgressBar& Bar() const;

    Action _onPanelClosed;
    engine::Ref<GiftsQueue> _giftsQueue;
    GiftItem* _nextGift = nullptr;
    std::string _boostPlacement;
    std::string _unlockPlacement;
};

}  // namespace Templates::ItemSystems::GiftSystem::UI
