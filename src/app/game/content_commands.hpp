#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/content/content_library.hpp"
#include "engine/content/content_validator.hpp"

namespace app {

struct Options;

// Every content type the program knows: the engine's, the core's and the game's.
void RegisterProgramTypes(engine::TypeRegistry& registry);

// The content checks and the game's own rules, as `groovegrid validate` runs them.
engine::ContentValidator GameContentValidator();

// Prints every problem and answers 2 when there is one, else prints the counts and answers 0.
int ValidateContent(const std::filesystem::path& folder, std::ostream& out,
                    const engine::ContentValidator& validator = GameContentValidator());

// Prints the named scene, after its creation steps and one frame, as one JSON object.
int InspectScene(const Options& options, std::ostream& out, std::ostream& err);
// The same over types and a library read once, for a walk through many scenes.
int InspectScene(const Options& options, engine::TypeRegistry& registry,
                 engine::ContentLibrary& library, std::ostream& out, std::ostream& err);

}  // namespace app
