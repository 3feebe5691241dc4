#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/graphics/mat4.hpp"
#include "engine/ui/text.hpp"
#include "gpu/sprite_batch.hpp"
#include "gpu/text_layout.hpp"

namespace engine {
class Canvas;
class Font;
class Image;
class Transform;
class World;
}  // namespace engine

namespace gpu {

class ResourceCache;

// Draws the screen canvases over the frame: canvases by sorting order, then each tree depth first
// in sibling order, images and labels faded by the canvas groups above them.
class UiPass {
public:
    // The font's atlas is uploaded as fontTexture.
    UiPass(SpriteBatch& batch, ResourceCache& resources, const engine::Font* font,
           GLuint fontTexture);

    void Draw(engine::World& world, int width, int height, FrameStats& stats);
    // Text in screen pixels from the top left, for tools drawn over the game.
    void DrawPanel(std::span<const std::string> lines, float fontSize, int width, int height,
                   FrameStats& stats);
    // Laid-out labels are kept while their text and settings stay the same; a scene change
    // forgets them.
    void ForgetLabels() { labels_.clear(); }

private:
    struct LabelLayout {
        std::string text;
        engine::Color color;
        float fontSize = 0;
        engine::TextAnchor alignment{};
        engine::Rect area;
        std::vector<PlacedGlyph> glyphs;
    };

    void Visit(engine::Transform& transform, const engine::Mat4& parentMatrix, float alpha);
    void DrawImage(const engine::Image& image, const engine::Rect& area, const engine::Mat4& matrix,
                   float alpha);
    void DrawLabel(const engine::Text& label, const engine::Rect& area, const engine::Mat4& matrix,
                   float alpha);
    const LabelLayout& Layout(const engine::Text& label, const engine::Rect& area);

    SpriteBatch& batch_;
    ResourceCache& resources_;
    const engine::Font* font_;
    GLuint fontTexture_;
    std::vector<engine::Canvas*> canvases_;
    std::vector<engine::Vec2> fill_;
    std::vector<PlacedGlyph> panelGlyphs_;
    std::unordered_map<const engine::Text*, LabelLayout> labels_;
};

}  // namespace gpu
