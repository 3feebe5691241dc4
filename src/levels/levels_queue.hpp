#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Templates::LevelManagement {

// One entry of the level list: the level's scene and whether it comes back after the first pass.
struct PlayableLevel {
    static constexpr std::string_view kTypeName = "Templates.LevelManagement.PlayableLevel";

    std::string sceneName;
    bool isRepeatable = true;
};

// The authored level list; its order is the level order and its index the level index.
struct LevelsQueue {
    static constexpr std::string_view kTypeName = "Templates.LevelManagement.LevelsQueue";

    std::vector<PlayableLevel> levels;
};

}  // namespace Templates::LevelManagement
