/*
 * Brings the types and content rules of the program's modules together for two commands, one that
 * checks a content folder and one that prints a scene as JSON. Content passes through a
 * ContentLibrary, which reads it by a TypeRegistry, so the registry is filled before the library
 * is made. Checking gives a list of problems, of which warnings are printed without failing the
 * run. Inspecting loads the scene into a fresh world, steps it once and writes its objects. A
 * reported failure answers 2 and success 0.
 */
#include "app/game/content_commands.hpp"

#include "ads/register.hpp"
#include "analytics/register.hpp"
#include "app/game/game_options.hpp"
#include "app/game/inspector_attributes.hpp"
#include "app/game/screen_point.hpp"
#include "app/game/stream_sink.hpp"
#include "core/register.hpp"
#include "demos/register.hpp"
#include "economy/content_rules.hpp"
#include "economy/register.hpp"
#include "engine/content/content_folder.hpp"
#include "engine/content/content_validator.hpp"
#include "engine/content/content_write.hpp"
#include "engine/content/register_engine.hpp"
#include "engine/content/world_services.hpp"
#include "engine/reflection/codecs.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world/screen.hpp"
#include "engine/world/world.hpp"
#include "finish/register.hpp"
#include "gameplay/content_rules.hpp"
#include "gameplay/register.hpp"
#include "items/gifts/content_rules.hpp"
#include "items/gifts/register.hpp"
#include "items/inventory/content_rules.hpp"
#include "items/inventory/register.hpp"
#include "items/looks/content_rules.hpp"
#include "items/looks/register.hpp"
#include "items/shop/content_rules.hpp"
#include "items/shop/register.hpp"
#include "items/shop_ui/register.hpp"
#include "levels/content_rules.hpp"
#include "levels/register.hpp"
#include "pooling/content_rules.hpp"
#include "pooling/register.hpp"
#include "presentation/register.hpp"
#include "progress/content_rules.hpp"
#include "progress/register.hpp"
#include "publisher_kit/content_rules.hpp"
#include "publisher_kit/localisation/register.hpp"
#include "publisher_kit/register.hpp"
#include "publisher_kit/settings/experiment_rules.hpp"
#include "publisher_kit/settings/register.hpp"

namespace app {

// ValidateContent and the shorter InspectScene both fill their registry here, so they know the
// same types. A module that brings new content types needs its call in this list.
void RegisterProgramTypes(engine::TypeRegistry& registry) {
    engine::RegisterEngineTypes(registry);
    Templates::RegisterCoreTypes(registry);
    RegisterGameplayTypes(registry);
    RegisterProgressTypes(registry);
    Templates::RegisterLevelsTypes(registry);
    Templates::Ads::RegisterAdsTypes(registry);
    RegisterPoolingTypes(registry);
    Templates::RegisterEconomyTypes(registry);
    Templates::RegisterInventoryTypes(registry);
    Templates::RegisterShopTypes(registry);
    Templates::RegisterGiftsTypes(registry);
    Templates::RegisterShopUiTypes(registry);
    RegisterLooksTypes(registry);
    Templates::RegisterFinishTypes(registry);
    RegisterAnalyticsTypes(registry);
    RegisterDemosTypes(registry);
    RegisterPresentationTypes(registry);
    Quilvex::GameUtils::RegisterPublisherKitTypes(registry);
    Quilvex::GameUtils::RegisterLocalisationTypes(registry);
    Quilvex::GameUtils::RegisterSettingsTypes(registry);
}

// Each module adds its rules to the one validator passed along, so a module's rules run with this
// validator only when its call stands here.
engine::ContentValidator GameContentValidator() {
    engine::ContentValidator validator;
    Templates::RegisterLevelsRules(validator);
    Quilvex::GameUtils::RegisterPublisherKitRules(validator);
    Quilvex::GameUtils::RegisterLocalisationRules(validator);
    Quilvex::GameUtils::RegisterExperimentRules(validator);
    RegisterGameplayRules(validator);
    Templates::RegisterInventoryRules(validator);
    Templates::RegisterShopRules(validator);
    Templates::RegisterGiftsRules(validator);
    RegisterDemosRules(validator);
    Templates::RegisterEconomyRules(validator);
    RegisterProgressRules(validator);
    RegisterPoolingRules(validator);
    RegisterLooksRules(validator);
    return validator;
}

int ValidateContent(const std::filesystem::path& folder, std::ostream& out,
                    const engine::ContentValidator& validator) {
    engine::TypeRegistry registry;
    RegisterProgramTypes(registry);
    engine::ContentLibrary library(folder, registry);
    std::vector<std::string> problems = validator.Run(library);
    bool failed = false;
    for (const std::string& problem : problems) {
        out << problem << '\n';
        // Warnings are printed like the rest but leave the flag alone: two warnings still end in
        // the counts and 0, while a warning and an error end in 2.
        failed = failed || !engine::ContentValidator::IsWarning(problem);
    }
    if (failed) {
        return 2;
    }
    // Only the number of scenes is wanted here, so problems that AllScenes adds to this list are
    // dropped.
    std::vector<std::string> ignored;
    out << "content OK: " << engine::ContentValidator::AllScenes(library, ignored).size()
        << " scenes, " << library.FilesUnder("templates").size() << " templates, "
        << library.FilesUnder("assets").size() << " assets\n";
    return 0;
}

// Makes a registry and library for this one call and leaves the work to the longer form. The
// registry is declared first, so it outlives the library built on it.
int InspectScene(const Options& options, std::ostream& out, std::ostream& err) {
    engine::TypeRegistry registry;
    RegisterProgramTypes(registry);
    engine::ContentLibrary library(options.contentDir, registry);
    return InspectScene(options, registry, library, out, err);
}

// The registry must already hold the program's types and should be the one the library was made
// with, because the library, the writer and the inspector attributes all have to agree on them.
int InspectScene(const Options& options, engine::TypeRegistry& registry,
                 engine::ContentLibrary& library, std::ostream& out, std::ostream& err) {
    try {
        // The result is not used. Reading the scene first turns a fault in it into a message and a
        // 2 before a world is built.
        library.Scene(options.scene);
        // The build list is read again when the scenes are registered; a fault in it shows here.
        library.SceneNames();
    } catch (const engine::ContentError& error) {
        err << error.what() << '\n';
        return 2;
    }
    engine::World world;
    engine::MakeWorldServices(world);
    // The folder, the screen size and the log sink are set before the scene loads, so code that
    // runs during its creation already finds them.
    world.Extension<engine::ContentFolder>().path = options.contentDir;
    world.Extension<engine::Screen>() = {options.screenWidth, options.screenHeight};
    // Log lines go to err, so that out carries nothing but the JSON.
    world.log().AddSink(std::make_shared<StreamSink>(err));
    library.RegisterScenes(world);
    // A scene can be read by its name and yet be absent from the build list, which is what gets
    // registered. LoadScene is reached only with a known index.
    if (world.SceneIndex(options.scene) < 0) {
        err << "scene \"" << options.scene << "\" is not in build.json\n";
        return 2;
    }
    world.LoadScene(options.scene);
    world.Step(options.dt);

    auto screen = [](const engine::GameObject& object, engine::Json& written) {
        // Without a point the object's JSON stays untouched, so screenPosition is absent and not
        // written as null.
        if (std::optional<engine::Vec2> point = ScreenPoint(object)) {
            // The screen position sits before the components, which stay last.
            engine::Json components = std::move(written["components"]);
            // The value has been moved out first, since the erase destroys what the key holds.
            // Setting the key again after screenPosition puts it last.
            written.erase("components");
            written["screenPosition"] = {engine::ShortestNumber(point->x),
                                         engine::ShortestNumber(point->y)};
            written["components"] = std::move(components);
        }
    };
    engine::Json objects =
        engine::ContentWriter(registry, &library).WriteScene(world.activeScene(), screen);
    // Works on the finished JSON of the scene and changes it in place, so it has to run after the
    // writer and before the dump.
    ApplyInspectorAttributes(registry, objects);
    out << engine::Json{{"scene", options.scene}, {"objects", objects}}.dump(2) << '\n';
    // The world stays up until here because the writer reads its active scene.
    world.Shutdown();
    return 0;
}

}  // namespace app
