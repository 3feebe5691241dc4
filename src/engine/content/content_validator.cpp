#include "engine/content/content_validator.hpp"

#include "engine/content/content_folder.hpp"
#include "engine/content/resources.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "engine/base/errors.hpp"
#include "engine/base/log.hpp"
#include "engine/content/content_library.hpp"
#include "engine/content/world_services.hpp"
#include "engine/graphics/sprite.hpp"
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

struct PictureSize {
    std::uint32_t width;
    std::uint32_t height;
};

// The size a PNG file's header gives, or nothing for a file that is not a PNG.
std::optional<PictureSize> PngSize(const std::filesystem::path& path) {
    std::array<unsigned char, 24> header{};
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(header.data()), header.size());
    constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!in || !std::equal(kSignature.begin(), kSignature.end(), header.begin())) {
        return std::nullopt;
    }
    auto word = [&header](std::size_t at) {
        return static_cast<std::uint32_t>(header[at]) << 24 | header[at + 1] << 16 |
               header[at + 2] << 8 | header[at + 3];
    };
    return PictureSize{word(16), word(20)};
}

// A sprite's texture is a PNG file of the folder and its rectangle lies within the picture.
void CheckTexture(const ContentLibrary& library, const std::string& path, const Sprite& sprite) {
    const std::string where = library.DisplayName(path) + ": field \"texture\": ";
    std::string texture;
    try {
        texture = library.CleanPath(sprite.texturePath);
        library.FileInside(texture);
    } catch (const ContentError& error) {
        throw ContentError(where + error.what());
    }
    std::optional<PictureSize> size = PngSize(library.root() / texture);
    if (!size) {
        throw ContentError(where + "\"" + sprite.texturePath +
                           "\" is not a PNG file of the folder");
    }
    const Rect& r = sprite.rect;
    if (r.x < 0 || r.y < 0 || r.x + r.width > static_cast<float>(size->width) ||
        r.y + r.height > static_cast<float>(size->height)) {
        throw ContentError(library.DisplayName(path) +
                           ": field \"rect\": the rectangle goes "
                           "beyond the " +
                           std::to_string(size->width) + " by " + std::to_string(size->height) +
                           " picture of \"" + sprite.texturePath + "\"");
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
                auto loaded = library.Asset(path, *sprite);
                CheckTexture(library, path, *static_cast<const Sprite*>(loaded.get()));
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
        // Components that load resources as they start find them in the folder under check, and
        // the sounds a scene names are read from its sounds folder, so a missing one is a problem.
        world.Extension<ContentFolder>().path = library.root();
        world.Extension<Resources>().SetRegistry(library.registry());
        MakeWorldServices(world);
        world.log().AddSink(log);
        library.RegisterScenes(world);
    }

    void ReportErrors(const std::string& file, std::vector<std::string>& problems) const {
        for (const auto& entry : log->Entries()) {
            // Each line names its file once.
            if (entry.level == LogLevel::Error) {
                problems.push_back(entry.text.starts_with(file + ":") ? entry.text
                                                                      : file + ": " + entry.text);
            }
        }
    }

    World world;
    std::shared_ptr<CaptureSink> log = std::make_shared<CaptureSink>();
};

// The innermost part of a problem: from the last file of the folder it names. A fault in a shared
// file reaches every file that uses it, each line ending in the same innermost part.
std::string_view InnermostPart(std::string_view line, std::string_view root) {
    for (std::size_t at = line.rfind(root); at != std::string_view::npos;
         at = at == 0 ? std::string_view::npos : line.rfind(root, at - 1)) {
        if (at == 0 || line.substr(0, at).ends_with(": ")) {
            return line.substr(at);
        }
    }
    return line;
}

// Keeps one line per problem: of the lines with the same innermost part, the shortest (the one
// naming the faulty file itself), where the first of them stood.
void ReportEachProblemOnce(std::vector<std::string>& problems, std::string_view root) {
    std::map<std::string, std::size_t, std::less<>> kept;
    std::vector<std::string> once;
    for (std::string& line : problems) {
        std::string_view inner = InnermostPart(line, root);
        auto found = kept.find(inner);
        if (found == kept.end()) {
            std::string key(inner);
            once.push_back(std::move(line));
            kept.emplace(std::move(key), once.size() - 1);
        } else if (line.size() < once[found->second].size()) {
            once[found->second] = std::move(line);
        }
    }
    problems = std::move(once);
}

// The lines of the scene rules, whose text names the scene first: a fault in what several scenes
// share is one line naming the first scene and how many more have it.
void MergeAcrossScenes(std::vector<std::pair<std::string, std::string>>& byScene,
                       std::vector<std::string>& problems) {
    std::map<std::string_view, std::size_t> seen;
    std::vector<std::pair<std::size_t, std::size_t>> order;  // first line, scenes with it
    for (std::size_t i = 0; i < byScene.size(); ++i) {
        auto [at, added] = seen.emplace(byScene[i].second, order.size());
        if (added) {
            order.emplace_back(i, 1);
        } else {
            ++order[at->second].second;
        }
    }
    for (const auto& [first, scenes] : order) {
        const auto& [file, text] = byScene[first];
        std::string line = file.empty() ? text : file + ": " + text;
        if (scenes > 1) {
            line += " (and in " + std::to_string(scenes - 1) + " more scenes)";
        }
        problems.push_back(std::move(line));
    }
}

bool AlreadyReported(const std::string& file, const std::vector<std::string>& problems) {
    return std::any_of(problems.begin(), problems.end(),
                       [&](const std::string& problem) { return problem.starts_with(file + ":"); });
}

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
    ReportEachProblemOnce(problems, library.DisplayName(""));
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
    std::vector<std::pair<std::string, std::string>> byScene;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string file = library.DisplayName("scenes/" + names[i] + ".json");
        const int buildIndex = static_cast<int>(i);
        // A file that did not load is reported once, by the check that read it.
        if (AlreadyReported(file, problems)) {
            continue;
        }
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
        std::vector<std::string> found;
        scratch.ReportErrors(file, found);
        for (const SceneRule& rule : sceneRules_) {
            rule(SceneUnderCheck{scratch.world, buildIndex, file}, found);
        }
        for (std::string& line : found) {
            const bool named = line.starts_with(file + ": ");
            byScene.emplace_back(named ? file : std::string(),
                                 named ? line.substr(file.size() + 2) : std::move(line));
        }
    }
    MergeAcrossScenes(byScene, problems);
}

}  // namespace engine
