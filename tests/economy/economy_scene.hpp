/*
 * Builds an economy level for tests and keeps pointers to its parts. The constructor prepares what
 * must exist before a scene does, the ad provider's factory and the coin template; Load then
 * creates the objects, fills their fields and steps one frame. Tests adjust coinPool or
 * extraObjects before Load and use the pointers after it, as they are null until then.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/ads_manager.hpp"
#include "ads/ads_provider.hpp"
#include "ads/scripted_ads.hpp"
#include "core/delay_handler.hpp"
#include "economy/coin_animator.hpp"
#include "economy/currency_viewer.hpp"
#include "economy/player_wallet.hpp"
#include "engine/content/content_model.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/ui/text.hpp"
#include "engine/world/game_object.hpp"
#include "pooling/object_pooler.hpp"
#include "support/test_world.hpp"

namespace economy_testing {

// A level scene with what the economy needs: delayed calls, the wallet (100 coins to start), the
// coin counter with its icon, the coin flight and its "CoinUI" pool, and the ads manager over a
// scripted provider. Extra objects come from the test before the scene loads.
class EconomyScene : public testing_support::TestWorld {
protected:
    EconomyScene() {
        world.Extension<Templates::Ads::AdsProviderChoice>().make = [this](engine::World&) {
            auto made = std::make_unique<ads_testing::ScriptedAds>(adCalls);
            // The raw pointer is taken before the move, which leaves made empty. Tests fire
            // callbacks through it while the returned unique_ptr carries the ownership.
            ads = made.get();
            return std::unique_ptr<Templates::Ads::IAdsImpl>(std::move(made));
        };
        coinPool->prefab = CoinTemplate();
    }

    void Load() {
        LoadBuiltScene("Level", [this](engine::Scene&) {
            world.CreateObject("Hub").AddComponent<Templates::DelayHandler>();
            world.CreateObject("Ads").AddComponent<Templates::Ads::AdsManager>();
            wallet = &world.CreateObject("Wallet").AddComponent<Templates::PlayerWallet>();
            wallet->defaultCoins = 100;
            pooler = &world.CreateObject("Pooler").AddComponent<ObjectPooler>();
            // The pool is shared, not copied, so a change a test makes to coinPool before Load,
            // such as a null prefab, reaches the pooler.
            pooler->pools = {coinPool};
            engine::GameObject& counter = world.CreateObject("Counter");
            viewer = &counter.AddComponent<Templates::UI::CurrencyViewer>();
            viewer->_coinsText = &counter.AddComponent<engine::Text>();
            icon = &world.CreateObject("Coin Icon").transform();
            icon->SetPosition({300, 600, 0});
            viewer->_coinImage = icon;
            animator = &world.CreateObject("Coins").AddComponent<Templates::UI::CoinAnimator>();
            animator->_coinsCount = 5;
            // Five coins 0.1 s apart that live 0.5 s are all back after about 0.9 s, so tests that
            // wait one second see the flight finished.
            animator->_spawnPeriod = 0.1f;
            animator->_lifeTime = 0.5f;
            start = &world.CreateObject("Coins Start").transform();
            start->SetPosition({0, 0, 0});
            // Runs last so that extra objects can use the pointers set above. The check is needed
            // because calling an empty std::function throws.
            if (extraObjects) {
                extraObjects();
            }
        });
        Frames(1);
    }

    // Coins handed out by the pool and not yet back.
    int CoinsInFlight() const {
        int flying = 0;
        for (engine::Transform* coin : animator->transform().children()) {
            // Landed coins stay children but are inactive, so the child count alone would be too
            // high: five children with two active give 2.
            flying += coin->gameObject().activeSelf() ? 1 : 0;
        }
        return flying;
    }

    std::string Counter() const { return viewer->_coinsText->text; }

    // The coin template keeps a pointer to this registry, so it is declared before the pool that
    // holds the template.
    engine::TypeRegistry registry;
    std::shared_ptr<Pool> coinPool = std::make_shared<Pool>();
    std::function<void()> extraObjects;
    std::vector<std::string> adCalls;
    ads_testing::ScriptedAds* ads = nullptr;
    Templates::PlayerWallet* wallet = nullptr;
    ObjectPooler* pooler = nullptr;
    Templates::UI::CurrencyViewer* viewer = nullptr;
    Templates::UI::CoinAnimator* animator = nullptr;
    engine::Transform* icon = nullptr;
    engine::Transform* start = nullptr;

private:
    // The template is put together in memory from a single root object without components or
    // children.
    engine::TemplateRef CoinTemplate() {
        engine::ObjectsFile file;
        file.path = "templates/coin.json";
        file.registry = &registry;
        engine::ObjectSpec root;
        root.id = "coin";
        root.name = "CoinUI";
        file.objects.push_back(root);
        return std::make_shared<engine::ObjectTemplate>(std::move(file));
    }
};

}  // namespace economy_testing
