#include "app/game/game_content.hpp"

#include <algorithm>

#include "ads/ads_provider.hpp"
#include "ads/simulated_ads_impl.hpp"
#include "app/game/content_commands.hpp"
#include "core/register.hpp"
#include "engine/base/errors.hpp"
#include "engine/content/content_folder.hpp"
#include "engine/content/content_library.hpp"
#include "engine/content/resources.hpp"
#include "engine/content/world_services.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/data_folder.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/screen.hpp"
#include "engine/world/world.hpp"
#include "publisher_kit/kit_environment.hpp"
#include "publisher_kit/localisation/localised_text.hpp"

namespace app {

namespace {

// The simulated network by default, so that rewarded flows play offline; the do-nothing provider
// when asked for.
void InstallAdsProvider(engine::World& world, const Options& options) {
    auto& choice = world.Extension<Templates::Ads::AdsProviderChoice>();
    if (options.ads == AdsProvider::Dummy) {
        choice.make = nullptr;
        return;
    }
    Templates::Ads::SimulatedAdsSettings settings;
    settings.fillRate = options.adFill;
    // The advert screen's labels read from the kit's string tables like every other label.
    settings.localise = [](engine::GameObject& label, std::string_view stringId) {
        label.AddComponent<Quilvex::GameUtils::LocalisedText>().stringId = stringId;
    };
    choice.make = [settings](engine::World& target) -> std::unique_ptr<Templates::Ads::IAdsImpl> {
        return std::make_unique<Templates::Ads::SimulatedAdsImpl>(target, settings);
    };
}

}  // namespace

GameContent::GameContent(engine::World& world, const Options& options,
                         std::unique_ptr<engine::PrefsStore> prefs)
    : world_(world), registry_(std::make_unique<engine::TypeRegistry>()) {
    engine::MakeWorldServices(world);
    world.Extension<engine::Screen>() = {options.screenWidth, options.screenHeight};
    world.Extension<engine::DataFolder>().path = options.dataDir;
    world.Extension<engine::ContentFolder>().path = options.contentDir;
    world.random().Seed(options.seed);
    world.SetPrefs(std::move(prefs));
    Templates::RegisterCore(world);
    InstallAdsProvider(world, options);
    auto& kit = world.Extension<Quilvex::GameUtils::KitEnvironment>();
    kit.consent = options.consent;
    if (options.consentByDefault) {
        kit.defaultConsent = true;
    }
    // Runs nobody plays and recorded sessions draw the install from the run's seed, which the
    // session file keeps, so that they play back the same; a player's own install draws from the
    // system's entropy.
    if (options.consentByDefault || !options.recordFile.empty() || !options.replayFile.empty()) {
        kit.drawSeed = options.seed;
    }
    kit.systemLanguage = options.systemLanguage;
    RegisterProgramTypes(*registry_);
    world.Extension<engine::Resources>().SetRegistry(*registry_);
    try {
        library_ = std::make_unique<engine::ContentLibrary>(options.contentDir, *registry_);
        // The scenes a start loads are checked before the first frame, so that a broken one stops
        // the run at once. `validate` and the tests check every scene; any other scene is checked
        // whole when it loads, and a problem there is one error in the log naming the file, the
        // object and the field.
        const std::vector<std::string> names = library_->SceneNames();
        if (!names.empty()) {
            library_->Scene(names.front());
        }
        if (std::find(names.begin(), names.end(), options.scene) != names.end()) {
            library_->Scene(options.scene);
        }
        library_->RegisterScenes(world);
    } catch (const engine::Error& e) {
        error_ = e.what();
    }
}

GameContent::~GameContent() = default;

void GameContent::Start(std::string_view scene) {
    world_.LoadScene(0);
    if (!scene.empty()) {
        world_.LoadScene(scene);
    }
}

}  // namespace app
