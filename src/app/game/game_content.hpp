#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/game/game_options.hpp"

namespace engine {
class PrefsStore;
class World;
class TypeRegistry;
class ContentLibrary;
}  // namespace engine

namespace app {

// How the content's checks run: all in the constructor, or one scene a call of CheckNext, for a
// driver that gives each step a frame of its own.
enum class Opening { AtOnce, InSteps };

// A world made ready for the game from the options: screen, data folder, the platform's
// preference store, seed, the registered types and the checked content with its scenes in build
// order.
class GameContent {
public:
    GameContent(engine::World& world, const Options& options,
                std::unique_ptr<engine::PrefsStore> prefs, Opening opening = Opening::AtOnce);
    ~GameContent();

    // Runs the next check; answers false once every check is done or one failed (see ok()).
    // Only the scenes a start loads are checked, with the templates they place: the folder's
    // other templates wait for the scene that places them.
    bool CheckNext();
    // The share of the checks done, from 0 to 1.
    double checkedShare() const;

    // Set when another copy of the program holds the data folder; nothing else was prepared.
    const std::string& storeProblem() const { return storeProblem_; }
    // False when the content could not be loaded; error() then tells why.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    engine::ContentLibrary& library() { return *library_; }

    // Loads the first scene; with a scene name, loads that one at once after the first scene's
    // creation steps, so that the objects the first scene keeps across loads are in place.
    void Start(std::string_view scene);
    // For a run that has ended and saved its store: the checked content, its scenes and assets
    // are not freed with this object but left to the process's exit.
    void LeaveLibraryToExit();

private:
    void PrepareWorld(const Options& options, std::unique_ptr<engine::PrefsStore> prefs);

    engine::World& world_;
    std::unique_ptr<engine::TypeRegistry> registry_;
    std::unique_ptr<engine::ContentLibrary> library_;
    std::string error_;
    std::string storeProblem_;
    // The scenes a start loads.
    std::vector<std::string> scenes_;
    std::size_t checked_ = 0;
    bool registered_ = false;
};

}  // namespace app
