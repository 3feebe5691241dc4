/*
 * Builds a playable game inside a test process, with preferences held in memory and files in a
 * temporary folder. The constructor fills the store, builds the content on the world and sets the
 * kit's consent and language; Start then loads a scene and Steps advances it by fixed time steps.
 * Stored returns the preferences, which a second instance can take to act as a later run of the
 * same player.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "app/game/game_content.hpp"
#include "engine/base/log.hpp"
#include "engine/prefs/memory_prefs.hpp"
#include "engine/world/world.hpp"
#include "publisher_kit/kit_environment.hpp"

namespace kit_test {

// The shipped game in this process, as the program starts it, on an in-memory store that a
// "restart" hands on to a new run, and a data folder of the test's own.
class KitGame {
public:
    // With nullopt as defaultConsent and no stored answer, the player counts as not yet asked. A
    // stored AnalyticsConsent wins over the default.
    explicit KitGame(std::vector<engine::PrefsEntry> stored = {},
                     std::optional<bool> defaultConsent = true, std::string language = "")
        : dataDir_(std::filesystem::temp_directory_path() /
                   ("groovegrid-kit-" + std::to_string(std::random_device{}()))) {
        // The random suffix keeps two games that live at the same time apart, so the cleanup of
        // one does not take the other's files.
        std::filesystem::create_directories(dataDir_);
        options.contentDir = GG_CONTENT_DIR;
        options.dataDir = dataDir_;
        options.screenWidth = 360;
        options.screenHeight = 640;
        auto prefs = std::make_unique<engine::MemoryPrefs>();
        for (const engine::PrefsEntry& entry : stored) {
            std::visit(
                [&](const auto& value) {
                    using V = std::decay_t<decltype(value)>;
                    // The branch is chosen by exact type, so an entry comes back under the kind it
                    // was stored with.
                    if constexpr (std::is_same_v<V, std::int32_t>) {
                        prefs->SetInt(entry.key, value);
                    } else if constexpr (std::is_same_v<V, float>) {
                        prefs->SetFloat(entry.key, value);
                    } else {
                        prefs->SetString(entry.key, value);
                    }
                },
                entry.value);
        }
        world.log().AddSink(log);
        content = std::make_unique<app::GameContent>(world, options, std::move(prefs));
        // Set before Start, so the first scene already runs with this consent and language.
        auto& kit = world.Extension<Quilvex::GameUtils::KitEnvironment>();
        kit.defaultConsent = defaultConsent;
        kit.systemLanguage = std::move(language);
    }

    // The world shuts down while the content built on it still exists. The error code overload
    // keeps a failed removal from throwing out of the destructor, which would end the test
    // program.
    ~KitGame() {
        world.Shutdown();
        content.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }

    void Start(std::string_view scene) {
        content->Start(scene);
        Steps(2);
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            world.Step(options.dt);
        }
    }
    std::vector<engine::PrefsEntry> Stored() { return world.prefs().Entries(); }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    app::Options options;
    engine::World world;
    std::shared_ptr<engine::CaptureSink> log = std::make_shared<engine::CaptureSink>();
    std::unique_ptr<app::GameContent> content;

private:
    std::filesystem::path dataDir_;
};

}  // namespace kit_test
