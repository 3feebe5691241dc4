#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ContentLibrary;
class World;

// One check over a whole content folder; it adds one line per problem (file, object, field).
using ContentRule =
    std::function<void(const ContentLibrary& library, std::vector<std::string>& problems)>;

// A scene of build.json loaded in a world of its own for the scene rules: the first scene with
// its creation steps only (its first frame moves on to a level), every later one also with its
// first frame played.
struct SceneUnderCheck {
    World& world;
    int buildIndex;
    // The scene's file as messages name it, as in "content/scenes/Level_2.json".
    const std::string& file;
};

// One check over a loaded scene.
using SceneRule =
    std::function<void(const SceneUnderCheck& scene, std::vector<std::string>& problems)>;

// The checks of `groovegrid validate`: loading build.json, every scene, template and asset, and
// the rules the game's subsystems add through AddRule and AddSceneRule. With scene rules, every
// scene of build.json is also loaded and an error it logs while loading is a problem.
class ContentValidator {
public:
    // A problem line that starts with this is a warning: it is printed but does not fail.
    static constexpr std::string_view kWarning = "warning: ";
    static bool IsWarning(std::string_view line) { return line.starts_with(kWarning); }

    ContentValidator();
    void AddRule(ContentRule rule) { rules_.push_back(std::move(rule)); }
    void AddSceneRule(SceneRule rule) { sceneRules_.push_back(std::move(rule)); }
    std::vector<std::string> Run(const ContentLibrary& library) const;

    // The scene files of a folder: the scenes of build.json, then any other scene file.
    static std::vector<std::string> AllScenes(const ContentLibrary& library,
                                              std::vector<std::string>& problems);

private:
    void CheckLoadedScenes(const ContentLibrary& library, std::vector<std::string>& problems) const;

    std::vector<ContentRule> rules_;
    std::vector<SceneRule> sceneRules_;
};

}  // namespace engine
