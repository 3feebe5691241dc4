/*
 * Reads a content folder against the program's type registry, and either checks it or shows one of
 * its scenes. A validator is a list of rules run in order, each adding lines to one shared problem
 * list, so later rules still run after an earlier one has reported a fault. InspectScene instead
 * builds a live world, loads the scene, steps one frame and writes the objects as JSON. Both
 * commands fill the registry before making the library, and both answer 2 for a fault they report
 * and 0 otherwise.
 */
#include "app/content_commands.hpp"

#include <set>

#include "ads/register.hpp"
#include "analytics/register.hpp"
#include "app/game_rules.hpp"
#include "app/options.hpp"
#include "app/screen_point.hpp"
#include "app/stream_sink.hpp"
#include "core/register_types.hpp"
#include "economy/register.hpp"
#include "engine/content/content_folder.hpp"
#include "engine/content/content_write.hpp"
#include "engine/content/register_engine.hpp"
#include "engine/content/register_ui.hpp"
#include "engine/content/register_world.hpp"
#include "engine/reflection/codecs.hpp"
#include "engine/world/screen.hpp"
#include "engine/world/world.hpp"
#include "finish/register.hpp"
#include "gameplay/register.hpp"
#include "levels/register.hpp"
#include "publisher_kit/register.hpp"

namespace app {

namespace {

// The scenes of build.json, then any other scene file of the folder.
std::vector<std::string> AllScenes(const engine::ContentLibrary& library,
                                   std::vector<std::string>& problems) {
    std::vector<std::string> names;
    try {
        names = library.SceneNames();
    } catch (const engine::ContentError& error) {
        // A build list that can't be read becomes one problem, and the search goes on with the
        // scene files alone.
        problems.push_back(error.what());
    }
    std::set<std::string> known(names.begin(), names.end());
    for (const std::string& file : library.FilesUnder("scenes")) {
        std::string name = std::filesystem::path(file).stem().string();
        // The insert succeeds only for a name not seen before, so a scene that is both listed and
        // on disk appears once. With A and B listed and files A and C, the result is A, B, C.
        if (known.insert(name).second) {
            names.push_back(name);
        }
    }
    return names;
}

void CheckScenes(const engine::ContentLibrary& library, std::vector<std::string>& problems) {
    for (const std::string& name : AllScenes(library, problems)) {
        library.CheckScene(name, problems);
    }
}

void CheckTemplates(const engine::ContentLibrary& library, std::vector<std::string>& problems) {
    for (const std::string& path : library.FilesUnder("templates")) {
        library.CheckTemplate(path, problems);
    }
}

// Asset files name their own type; sprite files are sprites.
void CheckAssets(const engine::ContentLibrary& library, std::vector<std::string>& problems) {
    for (const std::string& path : library.FilesUnder("assets")) {
        try {
            engine::Json file = library.ReadJson(path);
            // The order of the tests matters: the key is looked up only in an object and converted
            // only when it holds a string, so a file of another shape is reported as a problem
            // below and does not throw on the conversion.
            std::string type = file.is_object() && file.contains("type") && file["type"].is_string()
                                   ? file["type"].get<std::string>()
                                   : "";
            const engine::TypeInfo* info = library.registry().Find(type);
            if (info == nullptr || info->kind() != engine::TypeKind::Asset) {
                problems.push_back(library.DisplayName(path) + ": unknown asset type \"" + type +
                                   "\"");
                continue;
            }
            // Loading is itself the check. The asset is not used, and a fault in it arrives as a
            // ContentError.
            library.Asset(path, *info);
        } catch (const engine::ContentError& error) {
            // Caught inside the loop, so a bad file adds its line and the next file is still
            // checked.
            problems.push_back(error.what());
        }
    }
    // When the registry has no Sprite type, the sprites are passed over without a problem.
    if (const engine::TypeInfo* sprite = library.registry().Find("Sprite")) {
        for (const std::string& path : library.FilesUnder("sprites")) {
            try {
                library.Asset(path, *sprite);
            } catch (const engine::ContentError& error) {
                problems.push_back(error.what());
            }
        }
    }
}

}  // namespace

// Asset files name their types as text, so a type left out here makes CheckAssets report the files
// that name it as unknown.
void RegisterProgramTypes(engine::TypeRegistry& registry) {
    engine::RegisterEngineTypes(registry);
    engine::RegisterWorldTypes(registry);
    engine::RegisterUiTypes(registry);
    Templates::RegisterCoreTypes(registry);
    RegisterGameplayTypes(registry);
    Templates::RegisterLevelsTypes(registry);
    Templates::Ads::RegisterAdsTypes(registry);
    Templates::RegisterEconomyTypes(registry);
    Templates::RegisterFinishTypes(registry);
    RegisterAnalyticsTypes(registry);
    Quilvex::GameUtils::RegisterPublisherKitTypes(registry);
}

// These three checks come first in the list, so rules given to AddRule run after them and their
// problems are printed later.
ContentValidator::ContentValidator() : rules_{&CheckScenes, &CheckTemplates, &CheckAssets} {}

ContentValidator GameContentValidator() {
    ContentValidator validator;
    validator.AddRule(&CheckGameContent);
    return validator;
}

std::vector<std::string> ContentValidator::Run(const engine::ContentLibrary& library) const {
    std::vector<std::string> problems;
    for (const ContentRule& rule : rules_) {
        rule(library, problems);
    }
    return problems;
}

int ValidateContent(const std::filesystem::path& folder, std::ostream& out,
                    const ContentValidator& validator) {
    engine::TypeRegistry registry;
    RegisterProgramTypes(registry);
    engine::ContentLibrary library(folder, registry);
    std::vector<std::string> problems = validator.Run(library);
    for (const std::string& problem : problems) {
        out << problem << '\n';
    }
    if (!problems.empty()) {
        return 2;
    }
    // AllScenes needs a list to write to. CheckScenes, which every validator holds, has already
    // reported what it finds, so this one is dropped.
    std::vector<std::string> ignored;
    out << "content OK: " << AllScenes(library, ignored).size() << " scenes, "
        << library.FilesUnder("templates").size() << " templates, "
        << library.FilesUnder("assets").size() << " assets\n";
    return 0;
}

std::optional<engine::Vec2> ScreenPositionOf(const engine::GameObject& object) {
    std::optional<engine::Vec3> point = ThroughMainCamera(object.transform().position());
    if (!point) {
        return std::nullopt;
    }
    // The projected point has three coordinates; the third is dropped.
    return engine::Vec2{point->x, point->y};
}

int InspectScene(const Options& options, std::ostream& out, std::ostream& err) {
    engine::TypeRegistry registry;
    RegisterProgramTypes(registry);
    engine::ContentLibrary library(options.contentDir, registry);
    try {
        // Read early for its faults alone, so that a broken scene ends with a message before a
        // world is built.
        library.Scene(options.scene);
    } catch (const engine::ContentError& error) {
        err << error.what() << '\n';
        return 2;
    }
    engine::World world;
    world.Extension<engine::ContentFolder>().path = options.contentDir;
    world.Extension<engine::Screen>() = {options.screenWidth, options.screenHeight};
    // The log goes to err, which leaves out to the JSON alone.
    world.log().AddSink(std::make_shared<StreamSink>(err));
    library.RegisterScenes(world);
    // A scene may read well and still not be registered, so the index is tested before LoadScene.
    if (world.SceneIndex(options.scene) < 0) {
        err << "scene \"" << options.scene << "\" is not in build.json\n";
        return 2;
    }
    world.LoadScene(options.scene);
    world.Step(options.dt);

    // An object without a screen position keeps its JSON as the writer made it.
    auto screen = [](const engine::GameObject& object, engine::Json& written) {
        if (std::optional<engine::Vec2> point = ScreenPositionOf(object)) {
            // The screen position sits before the components, which stay last.
            engine::Json components = std::move(written["components"]);
            // Erasing the key and adding it again moves it to the end: name, components becomes
            // name, screenPosition, components.
            written.erase("components");
            written["screenPosition"] = {engine::ShortestNumber(point->x),
                                         engine::ShortestNumber(point->y)};
            written["components"] = std::move(components);
        }
    };
    engine::Json objects =
        engine::ContentWriter(registry, &library).WriteScene(world.activeScene(), screen);
    out << engine::Json{{"scene", options.scene}, {"objects", objects}}.dump(2) << '\n';
    // The writer reads the active scene of this world, so the shutdown waits until the output is
    // done.
    world.Shutdown();
    return 0;
}

}  // namespace app
