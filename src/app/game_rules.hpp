#pragma once

#include <string>
#include <vector>

namespace engine {
class ContentLibrary;
}

namespace app {

// The game's own rules for its content, each broken rule one line naming the scene and the
// object: a first scene with the preloader and the kit, a level list that the level sequence
// supports, and level boards that bind a dancer to every platform and can be won.
void CheckGameContent(const engine::ContentLibrary& library, std::vector<std::string>& problems);

}  // namespace app
