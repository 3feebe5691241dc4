#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace Templates::LevelManagement {

// One entry of the level list: the level's scene and whether it comes back after the first pass.
struct PlayableLevel {
    static constexpr std::string_view kTypeName = "Templates.LevelManagement.PlayableLevel";

    std::string sceneName;
    bool isRepeatable = true;

    static void Reflect(engine::TypeBuilder<PlayableLevel>& type);
};

// The authored level list; its order is the level order and its index the level index.
struct LevelsQueue {
    static constexpr std::string_view kTypeName = "Templates.LevelManagement.LevelsQueue";

    std::vector<PlayableLevel> levels;

    static void Reflect(engine::TypeBuilder<LevelsQueue>& type);
};

}  // namespace Templates::LevelManagement
