#include "engine/graphics/font.hpp"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/base/errors.hpp"

namespace engine {

namespace {

// Room for every baked glyph at the bake size, and little more, so that it is made quickly.
constexpr int kAtlasWidth = 1024;
constexpr int kAtlasHeight = 512;

struct BakeRange {
    char32_t first;
    int count;
};
// Printable ASCII, then Latin-1 from the no-break space on.
constexpr std::array<BakeRange, 2> kBakeRanges = {{{32, 95}, {160, 96}}};

}  // namespace

std::optional<Font> Font::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    Font font;
    font.file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    font.info_ = std::make_shared<stbtt_fontinfo>();
    stbtt_fontinfo* info = font.info_.get();
    if (font.file_.empty() || !stbtt_InitFont(info, font.file_.data(), 0)) {
        return std::nullopt;
    }
    font.scale_ = stbtt_ScaleForPixelHeight(info, kBakeSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(info, &ascent, &descent, &gap);
    font.ascent_ = static_cast<float>(ascent) * font.scale_;
    font.descent_ = static_cast<float>(-descent) * font.scale_;
    font.lineHeight_ = static_cast<float>(ascent - descent + gap) * font.scale_;

    // The packer clears the coverage itself, and the browser's baseline compiler would spend a call
    // on each byte of a vector's clearing.
    constexpr auto kTexels = static_cast<std::size_t>(kAtlasWidth) * kAtlasHeight;
    std::unique_ptr<unsigned char[]> coverage(new unsigned char[kTexels]);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, coverage.get(), kAtlasWidth, kAtlasHeight, 0, 2, nullptr)) {
        return std::nullopt;
    }
    std::vector<stbtt_packedchar> packed;
    for (const BakeRange& range : kBakeRanges) {
        std::size_t offset = packed.size();
        packed.resize(offset + static_cast<std::size_t>(range.count));
        if (!stbtt_PackFontRange(&pack, font.file_.data(), 0, kBakeSize,
                                 static_cast<int>(range.first), range.count,
                                 packed.data() + offset)) {
            stbtt_PackEnd(&pack);
            throw InvalidOperationError("the label font's glyphs do not fit its atlas");
        }
        font.ranges_.push_back({range.first, range.count, offset});
    }
    stbtt_PackEnd(&pack);

    // The atlas is uploaded bottom row first, so v counts from the bottom like every texture here.
    for (const stbtt_packedchar& c : packed) {
        Glyph glyph;
        glyph.x0 = c.xoff;
        glyph.x1 = c.xoff2;
        glyph.y0 = -c.yoff2;
        glyph.y1 = -c.yoff;
        glyph.u0 = static_cast<float>(c.x0) / kAtlasWidth;
        glyph.u1 = static_cast<float>(c.x1) / kAtlasWidth;
        glyph.v0 = 1.0f - static_cast<float>(c.y1) / kAtlasHeight;
        glyph.v1 = 1.0f - static_cast<float>(c.y0) / kAtlasHeight;
        glyph.advance = c.xadvance;
        font.glyphs_.push_back(glyph);
    }
    // The texels are spelled out rather than swizzled, because WebGL 2 has no texture swizzles.
    // They are filled in a plain buffer and copied into the vector at once, for the same reason as
    // the coverage.
    std::unique_ptr<std::uint8_t[]> rgba(new std::uint8_t[kTexels * 4]);
    std::memset(rgba.get(), 255, kTexels * 4);
    for (int y = 0; y < kAtlasHeight; ++y) {
        const auto row = static_cast<std::size_t>(y) * kAtlasWidth;
        const auto flippedRow = static_cast<std::size_t>(kAtlasHeight - 1 - y) * kAtlasWidth;
        for (int x = 0; x < kAtlasWidth; ++x) {
            rgba[(flippedRow + x) * 4 + 3] = coverage[row + x];
        }
    }
    font.atlas_ = {kAtlasWidth, kAtlasHeight,
                   std::vector<std::uint8_t>(rgba.get(), rgba.get() + kTexels * 4)};
    return font;
}

void Font::PlaceAtlasIn(const Rect& area, int textureWidth, int textureHeight) {
    const auto width = static_cast<float>(atlas_.width);
    const auto height = static_cast<float>(atlas_.height);
    const auto u = [&](float value) {
        return (area.x + value * width) / static_cast<float>(textureWidth);
    };
    const auto v = [&](float value) {
        return (area.y + value * height) / static_cast<float>(textureHeight);
    };
    for (Glyph& glyph : glyphs_) {
        glyph.u0 = u(glyph.u0);
        glyph.u1 = u(glyph.u1);
        glyph.v0 = v(glyph.v0);
        glyph.v1 = v(glyph.v1);
    }
}

const Glyph& Font::Find(char32_t codepoint) const {
    for (const Range& range : ranges_) {
        if (codepoint >= range.first &&
            codepoint < range.first + static_cast<char32_t>(range.count)) {
            return glyphs_[range.offset + (codepoint - range.first)];
        }
    }
    return glyphs_[static_cast<std::size_t>('?' - 32)];
}

float Font::Kerning(char32_t left, char32_t right) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(info_.get(), static_cast<int>(left),
                                                            static_cast<int>(right))) *
           scale_;
}

std::filesystem::path FindLabelFont(const std::filesystem::path& contentFolder) {
    const std::filesystem::path candidates[] = {
        contentFolder / "fonts/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    for (const auto& candidate : candidates) {
        std::error_code ignored;
        if (std::filesystem::is_regular_file(candidate, ignored)) {
            return candidate;
        }
    }
    return {};
}

}  // namespace engine
