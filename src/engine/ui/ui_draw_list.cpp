/*
 * Turns a world's root canvases into one flat list of coloured triangles in screen pixels, cut
 * into runs that each sample one texture. Build gathers and sorts the canvases, then Visit walks
 * each tree, carrying the matrix and the faded alpha down to AddImage and AddLabel. Those set the
 * current texture before they push triangles through Add, which starts a run or grows the last
 * one. BuildPanel fills the same buffers from plain lines of text, so the list holds only what the
 * later of the two calls produced.
 */
#include "engine/ui/ui_draw_list.hpp"

#include <algorithm>
#include <cmath>

#include "engine/graphics/font.hpp"
#include "engine/graphics/world_matrix.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/fill_geometry.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/screen.hpp"
#include "engine/world/world.hpp"

namespace engine {

namespace {

// Each axis has its own factor: from (10, 20) to (30, 60) with t (0.5, 1) gives (20, 60).
Vec2 Lerp(Vec2 low, Vec2 high, Vec2 t) {
    return {low.x + (high.x - low.x) * t.x, low.y + (high.y - low.y) * t.y};
}

Color Faded(Color color, float alpha) {
    return {color.r, color.g, color.b, color.a * alpha};
}

// The screen rectangle that the corners of a local rectangle land on.
Rect ScreenBounds(const Rect& local, const Mat4& matrix) {
    // Two opposite corners are enough while the matrix does not rotate; min and max put them back
    // in order when a negative scale swaps them.
    Vec3 a = matrix.TransformPoint({local.x, local.y, 0});
    Vec3 b = matrix.TransformPoint({local.x + local.width, local.y + local.height, 0});
    return Rect::FromCorners({std::min(a.x, b.x), std::min(a.y, b.y)},
                             {std::max(a.x, b.x), std::max(a.y, b.y)});
}

bool SameArea(const Rect& a, const Rect& b) {
    // The comparison is strict, so edges 0.4 pixels apart still match and edges 0.5 apart do not.
    constexpr float kHalfPixel = 0.5f;
    return std::abs(a.x - b.x) < kHalfPixel && std::abs(a.y - b.y) < kHalfPixel &&
           std::abs(a.width - b.width) < kHalfPixel && std::abs(a.height - b.height) < kHalfPixel;
}

// The alpha that enabled groups on this object add to the branch.
float OwnGroupAlpha(const GameObject& object) {
    float alpha = 1;
    for (const auto& component : object.components()) {
        auto* group = dynamic_cast<const CanvasGroup*>(component.get());
        if (group != nullptr && group->enabled()) {
            // Groups on one object multiply: two at 0.5 give 0.25. Clamping keeps a group from
            // brightening its branch.
            alpha *= Clamp01(group->alpha);
        }
    }
    return alpha;
}

// The canvases at the top of their trees, by sorting order; an insertion sort keeps equal orders
// as found and needs no buffer.
void GatherRootCanvases(World& world, std::vector<Canvas*>& out) {
    out.clear();
    world.ForEachObjectOfType<Canvas>([&](Canvas& canvas) {
        // Build takes the canvas's rectangle by reference, so a canvas without one is left out. A
        // canvas under another rectangle is reached by Visit through its parent's tree and would
        // be drawn twice if it were listed here.
        if (canvas.isActiveAndEnabled() && RectOf(canvas.gameObject()) != nullptr &&
            dynamic_cast<RectTransform*>(canvas.transform().parent()) == nullptr) {
            out.push_back(&canvas);
        }
    });
    for (std::size_t i = 1; i < out.size(); ++i) {
        for (std::size_t j = i; j > 0 && out[j - 1]->sortingOrder > out[j]->sortingOrder; --j) {
            std::swap(out[j - 1], out[j]);
        }
    }
}

}  // namespace

UiDrawList::UiDrawList(const Font* font) : font_(font) {
    vertices_.reserve(4096);
    runs_.reserve(64);
    canvases_.reserve(16);
    fill_.reserve(64);
}

void UiDrawList::UseAtlas(std::string texturePath, Vec2 whiteUv, bool holdsFont) {
    // Runs built earlier may hold a view into the old path, so the list has to be built again
    // before they are read.
    atlasPath_ = std::move(texturePath);
    whiteUv_ = whiteUv;
    atlasHoldsFont_ = holdsFont;
}

UiTexture UiDrawList::WhiteTexture() const {
    return atlasPath_.empty() ? UiTexture{} : UiTexture{UiTexture::Kind::File, atlasPath_};
}

UiTexture UiDrawList::FontTexture() const {
    return atlasHoldsFont_ ? UiTexture{UiTexture::Kind::File, atlasPath_}
                           : UiTexture{UiTexture::Kind::Font, {}};
}

void UiDrawList::Clear() {
    vertices_.clear();
    runs_.clear();
}

void UiDrawList::Add(const SpriteVertex& a, const SpriteVertex& b, const SpriteVertex& c) {
    // Only the last run can grow, because drawing order must hold: triangles textured A, A, B, A
    // make three runs. Paths compare by their characters, so two sprites of one file share a run.
    if (runs_.empty() || !(runs_.back().texture == texture_)) {
        runs_.push_back({texture_, vertices_.size(), 0});
    }
    vertices_.insert(vertices_.end(), {a, b, c});
    runs_.back().count += 3;
}

void UiDrawList::Build(World& world, TextureSizes& textures) {
    // Set only for the length of this call; AddImage reads sprite texture sizes through it.
    textures_ = &textures;
    Clear();
    GatherRootCanvases(world, canvases_);
    const Screen& screen = world.Extension<Screen>();
    screenArea_ = {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    for (Canvas* canvas : canvases_) {
        RectTransform& rect = canvas->rectTransform();
        // Resolved before any rectangle of the tree is read, here by ScreenRect and in Visit by
        // LocalRect.
        rect.ResolveTree();
        canvasArea_ = rect.ScreenRect();
        const Transform* parent = rect.parent();
        // Matrix and alpha start from the parent, because Visit applies the canvas's own local
        // matrix and groups itself; starting from the canvas would count them twice.
        Mat4 above = parent != nullptr ? WorldMatrix(*parent) : Mat4::Identity();
        float alpha = parent != nullptr ? CanvasGroup::EffectiveAlpha(parent->gameObject()) : 1.0f;
        Visit(rect, above, alpha);
    }
    textures_ = nullptr;
}

void UiDrawList::Visit(Transform& transform, const Mat4& parentMatrix, float alpha) {
    GameObject& object = transform.gameObject();
    if (!object.activeInHierarchy() || object.IsBeingDestroyed()) {
        return;
    }
    alpha *= OwnGroupAlpha(object);
    // Alphas only multiply on the way down, so nothing below a fully faded object could show and
    // the branch ends here.
    if (alpha <= 0) {
        return;
    }
    Mat4 matrix = parentMatrix * LocalMatrix(transform);
    // An object without a rectangle draws nothing itself but still passes its matrix and alpha to
    // its children.
    if (auto* rect = dynamic_cast<RectTransform*>(&transform)) {
        Rect area = rect->LocalRect();
        for (const auto& component : object.components()) {
            if (!component->enabled()) {
                continue;
            }
            if (auto* image = dynamic_cast<const Image*>(component.get())) {
                AddImage(*image, area, matrix, alpha);
            } else if (auto* label = dynamic_cast<const Text*>(component.get())) {
                AddLabel(*label, area, matrix, alpha);
            }
        }
    }
    for (Transform* child : transform.children()) {
        Visit(*child, matrix, alpha);
    }
}

void UiDrawList::AddImage(const Image& image, const Rect& area, const Mat4& matrix, float alpha) {
    Color color = Faded(image.color, alpha);
    if (color.a <= 0) {
        return;
    }
    Rect drawn = image.DrawRect(area);
    // A plain image samples one white texel all over.
    Vec2 uvLow = atlasPath_.empty() ? Vec2{0, 0} : whiteUv_;
    Vec2 uvHigh = atlasPath_.empty() ? Vec2{1, 1} : whiteUv_;
    UiTexture texture = WhiteTexture();
    if (image.sprite != nullptr && !image.sprite->texturePath.empty()) {
        texture = {UiTexture::Kind::File, image.sprite->texturePath};
        uvLow = {0, 0};
        uvHigh = {1, 1};
        TextureSize size = textures_->SizeOf(texture.path);
        const Rect& part = image.sprite->rect;
        // The sprite's rectangle is in texture pixels: x 64 and width 32 in a texture 256 wide
        // give u from 0.25 to 0.375. A rectangle with no width or height means the whole texture.
        if (part.width > 0 && part.height > 0) {
            const auto width = static_cast<float>(size.width);
            const auto height = static_cast<float>(size.height);
            uvLow = {part.x / width, part.y / height};
            uvHigh = {(part.x + part.width) / width, (part.y + part.height) / height};
        }
    }
    // A plain image over its whole canvas is a backdrop, a panel's dim say: it reaches the
    // screen's edges under the insets that the canvas keeps clear of, leaving no bright strip.
    const bool backdrop = image.sprite == nullptr && image.type == ImageType::Simple &&
                          SameArea(ScreenBounds(drawn, matrix), canvasArea_);
    // Maps a point given in fractions of the rectangle to the screen; a backdrop skips the matrix
    // and spans the whole screen instead.
    auto corner = [&](Vec2 at) -> Vec3 {
        if (backdrop) {
            Vec2 point = Lerp(screenArea_.min(), screenArea_.max(), at);
            return {point.x, point.y, 0};
        }
        Vec2 local = Lerp(drawn.min(), drawn.max(), at);
        return matrix.TransformPoint({local.x, local.y, 0});
    };
    fill_.clear();
    AppendImageTriangles(image, fill_);
    SetTexture(texture);
    // The same fraction places the corner and picks its uv, so a partly filled image shows the
    // matching part of its sprite rather than a squeezed whole. The bound also holds for an empty
    // list, where size minus two would wrap round.
    for (std::size_t i = 0; i + 2 < fill_.size(); i += 3) {
        SpriteVertex corners[3];
        for (std::size_t k = 0; k < 3; ++k) {
            Vec3 screen = corner(fill_[i + k]);
            corners[k] = SpriteVertex::Make({screen.x, screen.y, 0},
                                            Lerp(uvLow, uvHigh, fill_[i + k]), color);
        }
        Add(corners[0], corners[1], corners[2]);
    }
}

const UiDrawList::LabelLayout& UiDrawList::Layout(const Text& label, const Rect& area) {
    // A new label gets an empty entry, whose text differs from any non-empty label text and so
    // forces a layout. A layout that gave no glyphs for non-empty text is tried again on each
    // call.
    LabelLayout& layout = labels_[&label];
    if (layout.text != label.text || layout.color != label.color ||
        layout.fontSize != label.fontSize || layout.alignment != label.alignment ||
        layout.area != area || (layout.glyphs.empty() && !label.text.empty())) {
        layout.text = label.text;
        layout.color = label.color;
        layout.fontSize = label.fontSize;
        layout.alignment = label.alignment;
        layout.area = area;
        // LayoutText appends, so the old glyphs must go first.
        layout.glyphs.clear();
        LayoutText(*font_, label.Runs(), label.fontSize, label.alignment, area, layout.glyphs);
    }
    return layout;
}

// A glyph's quad as the two triangles a b c, a c d, from its lower left corner round.
void UiDrawList::AddGlyph(const PlacedGlyph& glyph, const Mat4& matrix, Color color) {
    Vec3 a = matrix.TransformPoint({glyph.low.x, glyph.low.y, 0});
    Vec3 b = matrix.TransformPoint({glyph.high.x, glyph.low.y, 0});
    Vec3 c = matrix.TransformPoint({glyph.high.x, glyph.high.y, 0});
    Vec3 d = matrix.TransformPoint({glyph.low.x, glyph.high.y, 0});
    // The corners a and c lie on the diagonal and serve both triangles.
    SpriteVertex va = SpriteVertex::Make(a, glyph.uvLow, color);
    SpriteVertex vc = SpriteVertex::Make(c, glyph.uvHigh, color);
    Add(va, SpriteVertex::Make(b, {glyph.uvHigh.x, glyph.uvLow.y}, color), vc);
    Add(va, vc, SpriteVertex::Make(d, {glyph.uvLow.x, glyph.uvHigh.y}, color));
}

void UiDrawList::AddLabel(const Text& label, const Rect& area, const Mat4& matrix, float alpha) {
    // Layout dereferences the font, so this check has to come before it.
    if (font_ == nullptr || label.text.empty()) {
        return;
    }
    SetTexture(FontTexture());
    for (const PlacedGlyph& glyph : Layout(label, area).glyphs) {
        // The fade is applied here and not stored in the layout, so a label can fade from frame to
        // frame without being laid out again.
        Color color = Faded(glyph.color, alpha);
        if (color.a > 0) {
            AddGlyph(glyph, matrix, color);
        }
    }
}

void UiDrawList::BuildPanel(std::span<const std::string> lines, float fontSize,
                            float screenHeight) {
    // Cleared before the early return, so a panel without lines leaves an empty list and not the
    // previous one.
    Clear();
    if (font_ == nullptr || lines.empty()) {
        return;
    }
    // The font's line height is measured at its bake size and scaled to the wanted one. With a
    // result of 20, three lines make a panel 72 high: 60 of text and 6 of margin above and below.
    const float lineHeight = font_->lineHeight() * fontSize / Font::kBakeSize;
    const float panelHeight = lineHeight * static_cast<float>(lines.size()) + 12;
    const float panelWidth = fontSize * 16;
    const float top = screenHeight;
    // The shade goes in before the text so that the text is drawn over it.
    SetTexture(WhiteTexture());
    const Color shade{0, 0, 0, 0.6f};
    const Vec2 uvLow = atlasPath_.empty() ? Vec2{0, 0} : whiteUv_;
    const Vec2 uvHigh = atlasPath_.empty() ? Vec2{1, 1} : whiteUv_;
    AddGlyph({{0, top - panelHeight}, {panelWidth, top}, uvLow, uvHigh, shade}, Mat4::Identity(),
             shade);
    panelGlyphs_.clear();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        TextRun run{lines[i], Color::White()};
        // With y up, lines step down from the top: at line height 20 the first area starts at top
        // - 26 and the third at top - 66, 6 above the panel's lower edge.
        Rect area{6, top - 6 - lineHeight * static_cast<float>(i + 1), panelWidth, lineHeight};
        LayoutText(*font_, std::span(&run, 1), fontSize, TextAnchor::UpperLeft, area, panelGlyphs_);
    }
    // When the atlas holds the font this equals the shade's texture, and Add keeps everything in
    // one run.
    SetTexture(FontTexture());
    for (const PlacedGlyph& glyph : panelGlyphs_) {
        AddGlyph(glyph, Mat4::Identity(), glyph.color);
    }
}

}  // namespace engine
