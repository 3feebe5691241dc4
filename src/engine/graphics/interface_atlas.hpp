#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/math.hpp"
#include "engine/graphics/texture_file.hpp"

namespace engine {

class Font;

// The interface's one texture as the sprite generator packs it: every sprite, a white block that
// plain images sample, and a clear area the label font's glyphs are baked into, so that the whole
// interface draws from one texture.
struct InterfaceAtlas {
    // The sprites naming the white block and the font's area.
    static constexpr const char* kWhiteSprite = "sprites/white.json";
    static constexpr const char* kFontAreaSprite = "sprites/label_font.json";

    std::string texturePath;
    TexturePixels pixels;
    // The middle of the white block.
    Vec2 whiteUv;
    // Whether the font's glyphs were baked in and the font now points into this texture.
    bool holdsFont = false;
};

// Reads the content's atlas and bakes the font's glyphs into it, if the font's atlas is the size
// of the area; nothing, with the reason in problem, when the content has no atlas or cannot be
// read.
std::optional<InterfaceAtlas> ComposeInterfaceAtlas(const std::filesystem::path& contentFolder,
                                                    Font* font, std::string& problem);

}  // namespace engine
