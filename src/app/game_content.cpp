/*
 * Prepares a world for a run from the options and checks the content before play. The constructor
 * sets up the world, registers the types and then reads the content with them; Start loads the
 * scenes afterwards.
 */
#include "app/game_content.hpp"

#include "app/content_commands.hpp"
#include "core/register.hpp"
#include "engine/base/errors.hpp"
#include "engine/content/content_folder.hpp"
#include "engine/content/content_library.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/reflection/reflection.hpp"
#include "engine/world/data_folder.hpp"
#include "engine/world/screen.hpp"
#include "engine/world/world.hpp"

namespace app {

GameContent::GameContent(engine::World& world, const Options& options,
                         std::unique_ptr<engine::PrefsStore> prefs)
    : world_(world), registry_(std::make_unique<engine::TypeRegistry>()) {
    world.Extension<engine::Screen>() = {options.screenWidth, options.screenHeight};
    world.Extension<engine::DataFolder>().path = options.dataDir;
    world.Extension<engine::ContentFolder>().path = options.contentDir;
    world.random().Seed(options.seed);
    world.SetPrefs(std::move(prefs));
    Templates::RegisterCore(world);
    RegisterProgramTypes(*registry_);
    // An engine::Error from the content does not leave the constructor: its text is kept in
    // error_. When a scene fails its check, RegisterScenes is skipped and the library's scenes
    // stay unregistered.
    try {
        library_ = std::make_unique<engine::ContentLibrary>(options.contentDir, *registry_);
        // Every scene is checked before the first one loads, so bad content stops the run at once.
        for (const std::string& name : library_->SceneNames()) {
            library_->Scene(name);
        }
        library_->RegisterScenes(world);
    } catch (const engine::Error& e) {
        error_ = e.what();
    }
}

GameContent::~GameContent() = default;

void GameContent::Start(std::string_view scene) {
    // Scene 0 loads even when another scene is named; the named one follows it.
    world_.LoadScene(0);
    if (!scene.empty()) {
        world_.LoadScene(scene);
    }
}

}  // namespace app
