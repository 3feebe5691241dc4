#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/content/content_library.hpp"

namespace engine {
class GameObject;
}

namespace app {

struct Options;

// Every content type the program knows: the engine's, the core's and the game's.
void RegisterProgramTypes(engine::TypeRegistry& registry);

// One check over a content folder; it adds one line per problem (file, object, field).
using ContentRule =
    std::function<void(const engine::ContentLibrary&, std::vector<std::string>& problems)>;

// The checks of `groovegrid validate`: loading build.json, every scene, template and asset, and
// the rules that later code adds.
class ContentValidator {
public:
    ContentValidator();
    void AddRule(ContentRule rule) { rules_.push_back(std::move(rule)); }
    std::vector<std::string> Run(const engine::ContentLibrary& library) const;

private:
    std::vector<ContentRule> rules_;
};

// The content checks and the game's own rules, as `groovegrid validate` runs them.
ContentValidator GameContentValidator();

// Prints every problem and answers 2 when there is one, else prints the counts and answers 0.
int ValidateContent(const std::filesystem::path& folder, std::ostream& out,
                    const ContentValidator& validator = GameContentValidator());

// Prints the named scene, after its creation steps and one frame, as one JSON object.
int InspectScene(const Options& options, std::ostream& out, std::ostream& err);

// Where an object appears on the screen through the main camera, when there is one.
std::optional<engine::Vec2> ScreenPositionOf(const engine::GameObject& object);

}  // namespace app
