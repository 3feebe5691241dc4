#include "app/game/game_content.hpp"

#include <algorithm>
#include <utility>

#include "ads/ads_provider.hpp"
#include "ads/simulated_ads_impl.hpp"
#include "app/game/content_commands.hpp"
#include "core/register.hpp"
#include "engine/base/errors.hpp"
#include "engine/base/leave_to_exit.hpp"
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

// What the publisher's kit is told of the run: the analytics answer, the language and how the
// install draws.
void TellKit(engine::World& world, const Options& options) {
    auto& kit = world.Extension<Quilvex::GameUtils::KitEnvironment>();
    kit.consent = options.consent;
    if (options.consentByDefault) {
        kit.defaultConsent = true;
    }
    kit.systemLanguage = options.systemLanguage;
    // Runs nobody plays and recorded sessions draw the install from the run's seed, which the
    // session file keeps, so that they play back the same; a player's own install draws from the
    // system's entropy.
    if (options.consentByDefault || !options.recordFile.empty() || !options.replayFile.empty()) {
        kit.drawSeed = options.seed;
    }
}

}  // namespace

GameContent::GameContent(engine::World& world, const Options& options,
                         std::unique_ptr<engine::PrefsStore> prefs, Opening opening)
    : world_(world), registry_(std::make_unique<engine::TypeRegistry>()) {
    PrepareWorld(options, std::move(prefs));
    try {
        library_ = std::make_unique<engine::ContentLibrary>(options.contentDir, *registry_);
        // The scenes a start loads are checked before the first frame, so that a broken one stops
        // the run at once. `validate` and the tests check every scene; any other scene is checked
        // whole when it loads, and a problem there is one error in the log naming the file, the
        // object and the field.
        const std::vector<std::string> names = library_->SceneNames();
        if (!names.empty()) {
            scenes_.push_back(names.front());
        }
        if (std::find(names.begin(), names.end(), options.scene) != names.end()) {
            scenes_.push_back(options.scene);
        }
    } catch (const engine::Error& e) {
        error_ = e.what();
    }
    if (opening == Opening::AtOnce) {
        while (CheckNext()) {
        }
    }
}

void GameContent::PrepareWorld(const Options& options, std::unique_ptr<engine::PrefsStore> prefs) {
    engine::MakeWorldServices(world_);
    world_.Extension<engine::Screen>() = {options.screenWidth, options.screenHeight};
    world_.Extension<engine::DataFolder>().path = options.dataDir;
    world_.Extension<engine::ContentFolder>().path = options.contentDir;
    world_.random().Seed(options.seed);
    world_.SetPrefs(std::move(prefs));
    Templates::RegisterCore(world_);
    InstallAdsProvider(world_, options);
    TellKit(world_, options);
    RegisterProgramTypes(*registry_);
    world_.Extension<engine::Resources>().SetRegistry(*registry_);
}

bool GameContent::CheckNext() {
    if (!ok() || registered_) {
        return false;
    }
    try {
        if (checked_ < scenes_.size()) {
            library_->Scene(scenes_[checked_]);
        } else {
            library_->RegisterScenes(world_);
            registered_ = true;
        }
        ++checked_;
    } catch (const engine::Error& e) {
        error_ = e.what();
    }
    return ok() && !registered_;
}

double GameContent::checkedShare() const {
    const std::size_t total = scenes_.size() + 1;
    return registered_ ? 1.0 : static_cast<double>(checked_) / static_cast<double>(total);
}

GameContent::~GameContent() = default;

void GameContent::LeaveLibraryToExit() {
    engine::LeaveToExit(std::move(library_));
}

void GameContent::Start(std::string_view scene) {
    world_.LoadScene(0);
    if (!scene.empty()) {
        world_.LoadScene(scene);
    }
}

}  // namespace app
