#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "canvas.hpp"
#include "sprite_set.hpp"

namespace sprites {

// Where a picture sits in the atlas, in pixels from its bottom left corner.
struct AtlasPlace {
    std::string name;
    int x = 0, y = 0, width = 0, height = 0;
};

// The interface's one texture: every sprite, a white block that plain images sample, and a clear
// area the game bakes the label font's glyphs into, so that the whole interface draws from one
// texture in one call.
struct Atlas {
    Canvas canvas{1, 1};
    std::vector<AtlasPlace> places;
};

inline constexpr std::string_view kAtlasFile = "interface.png";
inline constexpr std::string_view kWhiteName = "white";
inline constexpr std::string_view kFontAreaName = "label_font";
// The font's coverage atlas as the game bakes it.
inline constexpr int kFontAreaWidth = 1024;
inline constexpr int kFontAreaHeight = 512;
// Each picture's edge is repeated this far around it, and every cell starts on a multiple of
// kCellAlign, so that filtering and the first mipmap levels never mix two pictures.
inline constexpr int kGutter = 8;
inline constexpr int kCellAlign = 16;
inline constexpr int kAtlasWidth = 2048;

// Packs the pictures in rows, tallest first.
Atlas PackAtlas(const std::vector<SpriteArt>& art);

// The sprite file of a place: the atlas texture and the place's rectangle.
std::string SpriteFileText(const AtlasPlace& place);

}  // namespace sprites
