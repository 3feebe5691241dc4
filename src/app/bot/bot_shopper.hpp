#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/base/math.hpp"
#include "engine/world/object.hpp"

namespace engine {
class World;
}
namespace Templates::ItemSystems::ShopSystem::UI {
class ShopViewer;
}

namespace app {

// The bot's visit to the shop: it opens the window, goes through every page and every item,
// buys what its coins pay for (and, when told, watches a video for what videos pay for) and
// equips it, and closes the window again. Each purchase, video and equip goes to the log.
class BotShopper {
public:
    explicit BotShopper(engine::World& world) : world_(world) {}

    // Starts a visit when the level has a shop; answers whether it did. With watchVideos the bot
    // also watches a video for each item priced in videos.
    bool Begin(bool watchVideos = false);
    bool active() const { return phase_ != Phase::Done; }
    // The next tap of the visit, or nothing while the bot only waits a frame.
    std::optional<engine::Vec2> Next();

private:
    enum class Phase { Done, Open, Tab, Item, Buy, Equip, Close };

    Templates::ItemSystems::ShopSystem::UI::ShopViewer* Viewer() const;
    std::optional<engine::Vec2> NextItem();
    std::optional<engine::Vec2> TryBuy();
    std::optional<engine::Vec2> TryEquip();
    std::optional<engine::Vec2> OpenWindow();
    std::string LastClickedName() const;

    engine::World& world_;
    engine::Ref<Templates::ItemSystems::ShopSystem::UI::ShopViewer> viewer_;
    Phase phase_ = Phase::Done;
    std::size_t page_ = 0;
    std::size_t item_ = 0;
    int openWaits_ = 0;
    bool bought_ = false;
    bool watchVideos_ = false;
};

}  // namespace app
