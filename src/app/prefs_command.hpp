#pragma once

#include <filesystem>
#include <ostream>

#include "engine/base/log.hpp"

namespace app {

// Prints the store as one JSON object sorted by key; 1 when the file cannot be read.
int DumpPrefs(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err,
              engine::Log& log);

// Empties the store and lists the keys it deleted; 1 when they could not be deleted.
int ResetPrefs(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err,
               engine::Log& log);

}  // namespace app
