#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "app/game/game_options.hpp"

namespace app {

// Reads the command line (without the program name). Environment look-ups go through getenv so
// that tests can give their own. Options are declared in options.cpp's AddRunOptions; adding one
// there adds its line to the usage text.
Options ParseOptions(std::span<const std::string_view> args,
                     std::string (*getenv)(const char*) = nullptr);

// The data folder under the user's data home; accountHome answers the home folder of the
// password database (the system's by default) for when HOME is unset or relative.
std::filesystem::path DefaultDataDir(std::string (*getenv)(const char*),
                                     std::string (*accountHome)() = nullptr);

const std::string& UsageText();

// "groovegrid" and the version of the build.
std::string_view VersionText();

}  // namespace app
