#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/base/rect.hpp"
#include "engine/graphics/mat4.hpp"
#include "engine/graphics/sprite_vertex.hpp"
#include "engine/graphics/texture_file.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/text_layout.hpp"

namespace engine {

class Canvas;
class Font;
class Image;
class Transform;
class World;

// The texture a run of interface triangles samples: the plain white texel, the label font's
// atlas, or a texture file of the content.
struct UiTexture {
    enum class Kind { White, Font, File };
    Kind kind = Kind::White;
    // The content path of a File texture; it points into the sprite, which outlives the frame.
    std::string_view path;

    bool operator==(const UiTexture&) const = default;
};

// The screen canvases as triangles in screen pixels (y up), in drawing order: canvases by sorting
// order, then each tree depth first in sibling order, images and labels faded by the canvas
// groups above them. Consecutive triangles of one texture share a run. Its buffers keep their
// size from frame to frame, so a steady interface builds without allocating.
class UiDrawList {
public:
    struct Run {
        UiTexture texture;
        std::size_t first = 0;
        std::size_t count = 0;
    };

    // Labels are left out without a font.
    explicit UiDrawList(const Font* font);

    // Plain images and, when it holds the font, labels sample the interface atlas instead of
    // textures of their own, so that an interface drawn from the atlas is one run.
    void UseAtlas(std::string texturePath, Vec2 whiteUv, bool holdsFont);

    void Build(World& world, TextureSizes& textures);
    // Text in screen pixels from the top left of a screen this tall, in a dark panel, for tools
    // drawn over the game.
    void BuildPanel(std::span<const std::string> lines, float fontSize, float screenHeight);
    // Laid-out labels are kept while their text and settings stay the same; a scene change
    // forgets them.
    void ForgetLabels() { labels_.clear(); }

    std::span<const SpriteVertex> vertices() const { return vertices_; }
    std::span<const Run> runs() const { return runs_; }

private:
    struct LabelLayout {
        std::string text;
        Color color;
        float fontSize = 0;
        TextAnchor alignment{};
        Rect area;
        std::vector<PlacedGlyph> glyphs;
    };

    void Clear();
    void SetTexture(UiTexture texture) { texture_ = texture; }
    UiTexture WhiteTexture() const;
    UiTexture FontTexture() const;
    void Add(const SpriteVertex& a, const SpriteVertex& b, const SpriteVertex& c);
    void AddGlyph(const PlacedGlyph& glyph, const Mat4& matrix, Color color);
    void Visit(Transform& transform, const Mat4& parentMatrix, float alpha);
    void AddImage(const Image& image, const Rect& area, const Mat4& matrix, float alpha);
    void AddLabel(const Text& label, const Rect& area, const Mat4& matrix, float alpha);
    const LabelLayout& Layout(const Text& label, const Rect& area);

    const Font* font_;
    std::string atlasPath_;
    Vec2 whiteUv_{0.5f, 0.5f};
    bool atlasHoldsFont_ = false;
    TextureSizes* textures_ = nullptr;
    UiTexture texture_;
    std::vector<SpriteVertex> vertices_;
    std::vector<Run> runs_;
    std::vector<Canvas*> canvases_;
    // The canvas being built, and the whole screen, in screen pixels.
    Rect canvasArea_;
    Rect screenArea_;
    std::vector<Vec2> fill_;
    std::vector<PlacedGlyph> panelGlyphs_;
    std::unordered_map<const Text*, LabelLayout> labels_;
};

}  // namespace engine
