#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/rect.hpp"
#include "engine/graphics/texture_file.hpp"

struct stbtt_fontinfo;

namespace engine {

// One glyph of the baked atlas, in pixels of the bake size with y up from the baseline.
struct Glyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the quad around the baseline pen position
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // its place in the atlas
    float advance = 0;
};

// A TrueType font baked once into a coverage atlas (Latin and Latin-1 at one size); labels scale
// its glyphs to their font size. The atlas is white with the coverage as alpha, so that text
// shares the sprites' shader.
class Font {
public:
    static constexpr float kBakeSize = 48;

    // Nothing when the file cannot be read or is not a font.
    static std::optional<Font> Load(const std::filesystem::path& file);

    // The glyph of a code point, or of '?' for one the atlas does not hold.
    const Glyph& Find(char32_t codepoint) const;
    float Kerning(char32_t left, char32_t right) const;
    // Distances at the bake size: ascent above the baseline, descent below it (positive), and the
    // advance from one baseline to the next.
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }
    float lineHeight() const { return lineHeight_; }
    const TexturePixels& atlas() const { return atlas_; }
    // Points the glyphs into a larger texture whose area (pixels from its bottom left) holds a copy
    // of this atlas.
    void PlaceAtlasIn(const Rect& area, int textureWidth, int textureHeight);

private:
    struct Range {
        char32_t first;
        int count;
        std::size_t offset;
    };

    std::vector<unsigned char> file_;
    std::shared_ptr<stbtt_fontinfo> info_;
    std::vector<Range> ranges_;
    std::vector<Glyph> glyphs_;
    float ascent_ = 0;
    float descent_ = 0;
    float lineHeight_ = 0;
    float scale_ = 1;
    TexturePixels atlas_;
};

// The font labels use: DejaVu Sans from the content folder's fonts/, else from the system's
// fonts; empty when neither exists.
std::filesystem::path FindLabelFont(const std::filesystem::path& contentFolder);

}  // namespace engine
