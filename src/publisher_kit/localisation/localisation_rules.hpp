#pragma once

#include <string>
#include <vector>

namespace engine {
class ContentLibrary;
}

namespace Quilvex::GameUtils {

// Every "stringId" in the scenes, templates and assets, and every id code sets, is in each string
// table of resources/localisation; an id of a table that none of them uses is a warning.
void CheckStringIds(const engine::ContentLibrary& library, std::vector<std::string>& problems);

}  // namespace Quilvex::GameUtils
