#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class World;
}
namespace app {
class GameContent;
struct Options;
}  // namespace app

namespace bench {

// A copy of the shipped content with boards of 4, 16, 64 and 256 dancers added as levels: the
// largest shipped level with its cells laid out on a square grid of that size.
const std::filesystem::path& BoardContent();
std::string BoardScene(int dancers);

// The game's content in a world, with the program's preference store in the options' folder.
std::unique_ptr<app::GameContent> MakeGameContent(engine::World& world,
                                                  const app::Options& options);

}  // namespace bench
