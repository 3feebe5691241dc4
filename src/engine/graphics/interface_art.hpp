#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/font.hpp"
#include "engine/graphics/interface_atlas.hpp"

namespace engine {

// What the renderer's interface starts from: the label font, the interface atlas with the font's
// glyphs baked in, and the atlas's mip chain. Reading and baking them is most of a renderer's
// start and needs no GL, so a driver can make them on another thread while the window and GL
// load.
struct InterfaceArt {
    // Null when no label font was found.
    std::unique_ptr<Font> font;
    // None when the content has no atlas, as test folders often do.
    std::optional<InterfaceAtlas> atlas;
    // The atlas's levels below its own.
    std::vector<TexturePixels> atlasLevels;
    // Problems for the renderer's log, which belongs to the thread that draws.
    std::vector<std::string> warnings;
};

// Reads and bakes the interface's art from a content folder. Touches nothing shared, so it may
// run on any thread.
InterfaceArt PrepareInterfaceArt(const std::filesystem::path& contentFolder);
// The art with its font alone, for a driver that makes the atlas its own way.
InterfaceArt PrepareInterfaceFont(const std::filesystem::path& contentFolder);

}  // namespace engine
