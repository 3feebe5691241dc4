#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.hpp"
#include "platform/headless/scripted_input.hpp"

namespace app {

// A line of an input script that cannot be read; the message names the line number.
class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct InputScript {
    std::vector<engine::ScriptedInput::Event> events;
    // One line for each press outside the screen, naming its file and line.
    std::vector<std::string> warnings;
};

// Reads "TIME press X Y", "TIME move X Y", "TIME release" and "TIME key NAME down|up" lines; X Y
// may be "w X Z" for the world point (X, 0, Z). Blank lines and lines starting with # are skipped.
// Times and coordinates are finite numbers; times are not negative.
InputScript ParseInputScript(std::string_view text, std::string_view fileName, engine::Vec2 screen);

// Reads and parses an input script file; its warnings go to the log. Throws InputScriptError,
// also when the file cannot be read.
InputScript LoadInputScript(const std::filesystem::path& file, engine::Vec2 screen,
                            engine::Log& log);

}  // namespace app
