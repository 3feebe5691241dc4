#pragma once

#include <string>
#include <vector>

#include "canvas.hpp"

namespace sprites {

// One picture of the game's interface, drawn in light greys so that an image's colour tints it.
struct SpriteArt {
    std::string name;
    Canvas canvas;
};

// Every sprite the game ships, drawn afresh.
std::vector<SpriteArt> DrawAll();

// The web app's icons in full colour: the installed app's two sizes and the page's favicon.
std::vector<SpriteArt> DrawAppIcons();

}  // namespace sprites
