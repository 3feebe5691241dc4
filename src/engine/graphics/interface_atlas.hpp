#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/math.hpp"
#include "engine/base/rect.hpp"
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

// Where the interface's parts lie in the atlas, as the white block's and the font area's sprite
// files give them, in pixels from the bottom left.
struct InterfaceLayout {
    std::string texturePath;
    Rect white;
    Rect fontArea;
};

// Reads the two sprite files; nothing, with the reason in problem, when the content has no atlas.
std::optional<InterfaceLayout> ReadInterfaceLayout(const std::filesystem::path& contentFolder,
                                                   std::string& problem);

// The atlas of a picture of that size, its pixels left empty: the white block's coordinates and,
// when the font's atlas is the area's size, the font pointed into its area, where the caller
// copies the glyphs. Nothing, with the reason, when a part lies outside the picture.
std::optional<InterfaceAtlas> PlaceInterfaceAtlas(const InterfaceLayout& layout, int width,
                                                  int height, Font* font, std::string& problem);

// Reads the content's atlas and bakes the font's glyphs into it, if the font's atlas is the size
// of the area; nothing, with the reason in problem, when the content has no atlas or cannot be
// read.
std::optional<InterfaceAtlas> ComposeInterfaceAtlas(const std::filesystem::path& contentFolder,
                                                    Font* font, std::string& problem);

}  // namespace engine
