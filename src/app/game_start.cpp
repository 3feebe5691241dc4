/*
 * Readies a world for a game run and turns ground points into screen points. PrepareGame goes from
 * log to data folder to store to content, which takes the store over. The first failed check
 * writes one line to `err`, sets `status` and returns null, while a folder that cannot be made
 * leaves as a UsageError.
 */
#include "app/game_start.hpp"

#include "app/prefs_command.hpp"
#include "app/screen_point.hpp"
#include "app/stream_sink.hpp"
#include "engine/prefs/sqlite_prefs.hpp"
#include "engine/world/world.hpp"

namespace app {

std::unique_ptr<GameContent> PrepareGame(engine::World& world, const Options& options,
                                         std::ostream& out, std::ostream& err, int& status) {
    // The sink comes first because opening the store already gets this log.
    world.log().AddSink(std::make_shared<StreamSink>(out));
    PrepareDataFolder(options.dataDir);
    std::string storeProblem;
    auto store = OpenGameStore(options.dataDir, world.log(), storeProblem);
    if (!store) {
        err << "groovegrid: " << storeProblem << "\n";
        status = 1;
        return nullptr;
    }
    auto content = std::make_unique<GameContent>(world, options, std::move(store));
    if (!content->ok()) {
        err << "groovegrid: " << content->error() << "\n";
        status = 2;
        return nullptr;
    }
    if (!options.scene.empty() && world.SceneIndex(options.scene) < 0) {
        err << "groovegrid: no scene named '" << options.scene << "' in the build list\n";
        status = 2;
        return nullptr;
    }
    status = 0;
    return content;
}

std::optional<engine::Vec2> GroundToScreen(engine::Vec3 point) {
    // Only x and y are kept; z is dropped.
    std::optional<engine::Vec3> screen = ThroughMainCamera(point);
    if (!screen) {
        return std::nullopt;
    }
    return engine::Vec2{screen->x, screen->y};
}

}  // namespace app
