/*
 * Builds the content the board benchmarks load: a temporary copy of the game's content with
 * generated levels added. The first call of BoardContent makes the copy, derives a level for each
 * size in kBoards from Level_10 and lists it in build.json; later calls return the same folder.
 * BoardScene gives the name shared by the scene file, the build list and the benchmarks, so the
 * three must go through it.
 */
#include "board_world.hpp"

#include <cmath>
#include <fstream>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/game/game_content.hpp"
#include "app/game_store.hpp"
#include "app/options.hpp"
#include "engine/prefs/sqlite_prefs.hpp"
#include "engine/world/world.hpp"

namespace bench {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Each size must be a square number, because BoardLevel lays the cells on a grid of equal sides.
constexpr int kBoards[] = {4, 16, 64, 256};
constexpr const char* kCellTemplates[] = {"templates/cell_step.json", "templates/cell_wave.json",
                                          "templates/cell_ymca.json"};

// A file that is absent or malformed makes the parse throw.
Json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return Json::parse(in);
}

void WriteJson(const fs::path& path, const Json& json) {
    std::ofstream(path) << json.dump(2);
}

// The largest shipped level with its cells replaced by `dancers` cells on a square grid.
Json BoardLevel(const fs::path& content, int dancers) {
    Json level = ReadJson(content / "scenes" / "Level_10.json");
    // Rounded, so that a root a hair below a whole number is not cut down: 64 dancers give side 8
    // and the file bench_8.json.
    const int side = static_cast<int>(std::lround(std::sqrt(dancers)));
    const std::string grid = "assets/grids/bench_" + std::to_string(side) + ".json";
    WriteJson(content / grid, {{"type", "GridSettings"},
                               {"fields",
                                {{"Width", side},
                                 {"Height", side},
                                 {"XDistanceBtwnCells", 2.2},
                                 {"ZDistanceBtwnCells", 2.2}}}});
    Json objects = Json::array();
    Json cells = Json::array();
    for (const Json& object : level["objects"]) {
        // Drops the shipped cells by the start of their template's path; an object without a
        // template gets the empty default and is kept.
        if (object.value("template", "").find("templates/cell_") == 0) {
            continue;
        }
        objects.push_back(object);
    }
    for (int i = 0; i < dancers; ++i) {
        // Appended rather than concatenated: GCC 12 warns falsely on "c" + std::to_string(i).
        std::string id = "c";
        id += std::to_string(i);
        // The templates take turns, so cell 4 has id c4 and uses the wave template (4 % 3 = 1).
        objects.push_back({{"id", id},
                           {"template", kCellTemplates[i % 3]},
                           {"name", "Cell " + std::to_string(i)},
                           {"parent", "board"}});
        cells.push_back({{"ref", id}});
    }
    // Points the grid placer and the merge player at the new cells; both get the same references
    // in the same order.
    for (Json& object : objects) {
        if (!object.contains("components")) {
            continue;
        }
        for (Json& component : object["components"]) {
            Json& fields = component["fields"];
            if (component["type"] == "GridPlacer") {
                fields["_gridSettings"] = grid;
                fields["_cells"] = cells;
            } else if (component["type"] == "MergePlayer") {
                fields["_platformsList"] = cells;
            }
        }
    }
    level["objects"] = objects;
    return level;
}

fs::path MakeContent() {
    // The random number keeps runs at the same time from sharing a folder. Only the copy is
    // changed below.
    const fs::path copy = fs::temp_directory_path() /
                          ("groovegrid-bench-content-" + std::to_string(std::random_device{}()));
    fs::copy(GG_CONTENT_DIR, copy, fs::copy_options::recursive);
    Json build = ReadJson(copy / "build.json");
    for (int dancers : kBoards) {
        WriteJson(copy / "scenes" / (BoardScene(dancers) + ".json"), BoardLevel(copy, dancers));
        build["scenes"].push_back(BoardScene(dancers));
    }
    WriteJson(copy / "build.json", build);
    return copy;
}

// Removes the copy when the program ends.
struct ContentCopy {
    fs::path path = MakeContent();
    ~ContentCopy() {
        // With an error code a failed removal is not thrown, which in a destructor would end the
        // program.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

}  // namespace

const fs::path& BoardContent() {
    // Built once, on the first call, and destroyed at normal program exit.
    static const ContentCopy copy;
    return copy.path;
}

std::string BoardScene(int dancers) {
    return "Bench_" + std::to_string(dancers);
}

std::unique_ptr<app::GameContent> MakeGameContent(engine::World& world,
                                                  const app::Options& options) {
    // The folder is prepared first because the store is opened inside it.
    app::PrepareDataFolder(options.dataDir);
    std::string problem;
    return std::make_unique<app::GameContent>(
        world, options, app::OpenGameStore(options.dataDir, world.log(), problem));
}

}  // namespace bench
