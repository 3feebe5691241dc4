#include "engine/content/content_validator.hpp"

#include <filesystem>
#include <memory>
#include <set>

#include "engine/base/errors.hpp"
#include "engine/base/log.hpp"
#include "engine/content/content_library.hpp"
#include "engine/world/data_folder.hpp"
#include "engine/world/world.hpp"

namespace engine {

namespace {

void CheckScenes(const ContentLibrary& library, std::vector<std::string>& problems) {
    for (const std::string& name : ContentValidator::AllScenes(library, problems)) {
        library.CheckScene(name, problems);
    }
}

void CheckTemplates(const ContentLibrary& library, std::vector<std::string>& problems) {
    for (const std::string& path : library.FilesUnder("templates")) {
        library.CheckTemplate(path, problems);
    }
}

// Asset files name their own type; sprite files are sprites.
void CheckAssets(const ContentLibrary& library, std::vector<std::string>& problems) {
    for (const std::string& path : library.FilesUnder("assets")) {
        try {
            Json file = library.ReadJson(path);
            std::string type = file.is_object() && file.contains("type") && file["type"].is_string()
                                   ? file["type"].get<std::string>()
                                   : "";
            const TypeInfo* info = library.registry().Find(type);
            if (info == nullptr || info->kind() != TypeKind::Asset) {
                problems.push_back(library.DisplayName(path) + ": unknown asset type \"" + type +
                                   "\"");
                continue;
            }
            library.Asset(path, *info);
        } catch (const ContentError& error) {
            problems.push_back(error.what());
        }
    }
    if (const TypeInfo* sprite = library.registry().Find("Sprite")) {
        for (const std::string& path : library.FilesUnder("sprites")) {
            try {
                library.Asset(path, *sprite);
            } catch (const ContentError& error) {
                problems.push_back(error.what());
            }
        }
    }
}

// A world of its own for one scene of the content, with a captured log and no data folder, so
// that checking leaves no saved state behind.
struct ScratchWorld {
    explicit ScratchWorld(const ContentLibrary& library) {
        world.Extension<DataFolder>().path.clear();
        world.log().AddSink(log);
        library.RegisterScenes(world);
    }

    void ReportErrors(const std::string& file, std::vector<std::string>& problems) const {
        for (const auto& entry : log->Entries()) {
            if (entry.level == LogLevel::Error) {
                problems.push_back(file + ": " + entry.text);
            }
        }
    }

    World world;
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
};

}  // namespace

ContentValidator::ContentValidator() : rules_{&CheckScenes, &CheckTemplates, &CheckAssets} {}

std::vector<std::string> ContentValidator::AllScenes(const ContentLibrary& library,
                                                     std::vector<std::string>& problems) {
    std::vector<std::string> names;
    try {
        names = library.SceneNames();
    } catch (const ContentError& error) {
        problems.push_back(error.what());
    }
    std::set<std::string> known(names.begin(), names.end());
    for (const std::string& file : library.FilesUnder("scenes")) {
        std::string name = std::filesystem::path(file).stem().string();
        if (known.insert(name).second) {
            names.push_back(name);
        }
    }
    return names;
}

std::vector<std::string> ContentValidator::Run(const ContentLibrary& library) const {
    std::vector<std::string> problems;
    for (const ContentRule& rule : rules_) {
        rule(library, problems);
    }
    if (!sceneRules_.empty()) {
        CheckLoadedScenes(library, problems);
    }
    return problems;
}

void ContentValidator::CheckLoadedScenes(const ContentLibrary& library,
                                         std::vector<std::string>& problems) const {
    std::vector<std::string> names;
    try {
        names = library.SceneNames();
    } catch (const ContentError&) {
        return;  // already reported by the scene check
    }
    if (names.empty()) {
        problems.push_back(library.DisplayName("build.json") + ": the build list is empty");
        return;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string file = library.DisplayName("scenes/" + names[i] + ".json");
        const int buildIndex = static_cast<int>(i);
        ScratchWorld scratch(library);
        try {
            scratch.world.LoadScene(buildIndex);
            if (buildIndex > 0) {
                scratch.world.Step(1.0 / 60.0);
            }
        } catch (const Error& error) {
            problems.push_back(file + ": " + error.what());
            continue;
        }
        scratch.ReportErrors(file, problems);
        for (const SceneRule& rule : sceneRules_) {
            rule(SceneUnderCheck{scratch.world, buildIndex, file}, problems);
        }
    }
}

}  // namespace engine
