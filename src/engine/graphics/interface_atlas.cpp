/*
 * Builds the interface's single texture from two small sprite files, the picture they name and the
 * label font. ReadInterfaceLayout finds the rectangles, PlaceInterfaceAtlas checks them against
 * the picture's size and points the font into its area, and ComposeInterfaceAtlas runs both around
 * reading the picture, then copies the glyphs in. Each step that fails returns nothing and leaves
 * its reason in problem, which stops the steps after it. A font that is absent or of another size
 * is no failure: the atlas then comes back with holdsFont false.
 */
#include "engine/graphics/interface_atlas.hpp"

#include <algorithm>
#include <fstream>

#include "engine/graphics/font.hpp"
#include "engine/reflection/content_json.hpp"

namespace engine {

namespace {

struct AtlasPart {
    std::string texture;
    Rect rect;
};

// A sprite file's texture and rectangle; nothing when the file is missing or not of that form.
std::optional<AtlasPart> ReadPart(const std::filesystem::path& file, std::string& problem) {
    std::ifstream in(file);
    if (!in) {
        problem = file.string() + " cannot be read";
        return std::nullopt;
    }
    // Parsing without exceptions gives a value that is not an object when the text is malformed,
    // so the form check below catches that too.
    Json json = Json::parse(in, nullptr, false);
    const Json* rect = json.is_object() && json.contains("rect") ? &json["rect"] : nullptr;
    if (!json.is_object() || !json.contains("texture") || !json["texture"].is_string() ||
        rect == nullptr || !rect->is_array() || rect->size() != 4) {
        problem = file.string() + " is not a sprite file with a texture and a rectangle";
        return std::nullopt;
    }
    for (const Json& number : *rect) {
        if (!number.is_number()) {
            problem = file.string() + ": the rectangle is not four numbers";
            return std::nullopt;
        }
    }
    return AtlasPart{json["texture"].get<std::string>(),
                     {(*rect)[0].get<float>(), (*rect)[1].get<float>(), (*rect)[2].get<float>(),
                      (*rect)[3].get<float>()}};
}

// Touching the far edge is allowed: x 960 with width 64 fits a picture 1024 wide. An empty
// rectangle is refused.
bool Inside(const Rect& rect, int width, int height) {
    return rect.x >= 0 && rect.y >= 0 && rect.width > 0 && rect.height > 0 &&
           rect.x + rect.width <= static_cast<float>(width) &&
           rect.y + rect.height <= static_cast<float>(height);
}

// Copies the font's coverage atlas into the area, both counted from the bottom row.
void BakeFont(const TexturePixels& glyphs, const Rect& area, TexturePixels& atlas) {
    // Needs an area that lies inside the atlas and matches the glyph picture's size, since nothing
    // is checked here. All four channels are overwritten, row by row: an area at (8, 16) in an
    // atlas 2048 wide starts at byte (16 * 2048 + 8) * 4 = 131104.
    const auto left = static_cast<std::size_t>(area.x);
    const auto bottom = static_cast<std::size_t>(area.y);
    const auto row = static_cast<std::size_t>(glyphs.width) * 4;
    for (std::size_t y = 0; y < static_cast<std::size_t>(glyphs.height); ++y) {
        const std::uint8_t* from = glyphs.rgba.data() + y * row;
        std::uint8_t* to =
            atlas.rgba.data() + ((bottom + y) * static_cast<std::size_t>(atlas.width) + left) * 4;
        std::copy_n(from, row, to);
    }
}

}  // namespace

std::optional<InterfaceLayout> ReadInterfaceLayout(const std::filesystem::path& contentFolder,
                                                   std::string& problem) {
    std::optional<AtlasPart> white =
        ReadPart(contentFolder / InterfaceAtlas::kWhiteSprite, problem);
    // The second file is read only if the first succeeded, so problem keeps the first reason.
    std::optional<AtlasPart> area =
        white ? ReadPart(contentFolder / InterfaceAtlas::kFontAreaSprite, problem) : std::nullopt;
    if (!area) {
        return std::nullopt;
    }
    // One texture path serves both rectangles, so they must refer to the same picture.
    if (white->texture != area->texture) {
        problem = "the white block and the font's area lie in different textures";
        return std::nullopt;
    }
    return InterfaceLayout{white->texture, white->rect, area->rect};
}

std::optional<InterfaceAtlas> PlaceInterfaceAtlas(const InterfaceLayout& layout, int width,
                                                  int height, Font* font, std::string& problem) {
    if (!Inside(layout.white, width, height) || !Inside(layout.fontArea, width, height)) {
        problem =
            layout.texturePath + ": the white block or the font's area lies outside the picture";
        return std::nullopt;
    }
    InterfaceAtlas atlas{layout.texturePath, {width, height, {}}, {}, false};
    const Vec2 middle = layout.white.center();
    // Pixels become texture coordinates: a middle at (256, 128) in a 1024 x 512 picture gives
    // (0.25, 0.25).
    atlas.whiteUv = {middle.x / static_cast<float>(width), middle.y / static_cast<float>(height)};
    // The glyphs are copied texel for texel without scaling, so the sizes must match exactly.
    // PlaceAtlasIn maps the glyphs' current coordinates, so a font may be placed only once; a
    // second call would shrink them again.
    if (font != nullptr && static_cast<float>(font->atlas().width) == layout.fontArea.width &&
        static_cast<float>(font->atlas().height) == layout.fontArea.height) {
        font->PlaceAtlasIn(layout.fontArea, width, height);
        atlas.holdsFont = true;
    }
    return atlas;
}

std::optional<InterfaceAtlas> ComposeInterfaceAtlas(const std::filesystem::path& contentFolder,
                                                    Font* font, std::string& problem) {
    std::optional<InterfaceLayout> layout = ReadInterfaceLayout(contentFolder, problem);
    std::optional<TexturePixels> pixels =
        layout ? ReadTextureFile(contentFolder / layout->texturePath, problem) : std::nullopt;
    if (!pixels) {
        return std::nullopt;
    }
    std::optional<InterfaceAtlas> atlas =
        PlaceInterfaceAtlas(*layout, pixels->width, pixels->height, font, problem);
    if (!atlas) {
        return std::nullopt;
    }
    // Placing left the pixels empty, so the picture has to move in before the glyphs can be copied
    // over it.
    atlas->pixels = std::move(*pixels);
    if (atlas->holdsFont) {
        BakeFont(font->atlas(), layout->fontArea, atlas->pixels);
    }
    return atlas;
}

}  // namespace engine
