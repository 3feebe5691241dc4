#include "gpu/ui_pass.hpp"

#include <algorithm>

#include "engine/graphics/font.hpp"
#include "engine/graphics/world_matrix.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world/game_object.hpp"
#include "engine/world/world.hpp"
#include "gpu/fill_geometry.hpp"
#include "gpu/resource_cache.hpp"

namespace gpu {

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

Vec2 Lerp(Vec2 low, Vec2 high, Vec2 t) {
    return {low.x + (high.x - low.x) * t.x, low.y + (high.y - low.y) * t.y};
}

Color Faded(Color color, float alpha) {
    return {color.r, color.g, color.b, color.a * alpha};
}

// The alpha that enabled groups on this object add to the branch.
float OwnGroupAlpha(const engine::GameObject& object) {
    float alpha = 1;
    for (const auto& component : object.components()) {
        auto* group = dynamic_cast<const engine::CanvasGroup*>(component.get());
        if (group != nullptr && group->enabled()) {
            alpha *= engine::Clamp01(group->alpha);
        }
    }
    return alpha;
}

}  // namespace

UiPass::UiPass(SpriteBatch& batch, ResourceCache& resources, const engine::Font* font,
               GLuint fontTexture)
    : batch_(batch), resources_(resources), font_(font), fontTexture_(fontTexture) {
    canvases_.reserve(16);
    fill_.reserve(64);
}

void UiPass::Draw(engine::World& world, int width, int height, FrameStats& stats) {
    canvases_.clear();
    world.ForEachObjectOfType<engine::Canvas>([&](engine::Canvas& canvas) {
        if (canvas.isActiveAndEnabled() && engine::RectOf(canvas.gameObject()) != nullptr &&
            dynamic_cast<engine::RectTransform*>(canvas.transform().parent()) == nullptr) {
            canvases_.push_back(&canvas);
        }
    });
    // An insertion sort keeps equal orders as found and needs no buffer.
    for (std::size_t i = 1; i < canvases_.size(); ++i) {
        for (std::size_t j = i;
             j > 0 && canvases_[j - 1]->sortingOrder > canvases_[j]->sortingOrder; --j) {
            std::swap(canvases_[j - 1], canvases_[j]);
        }
    }
    batch_.Clear();
    for (engine::Canvas* canvas : canvases_) {
        engine::RectTransform& rect = canvas->rectTransform();
        rect.ResolveTree();
        const engine::Transform* parent = rect.parent();
        engine::Mat4 above =
            parent != nullptr ? engine::WorldMatrix(*parent) : engine::Mat4::Identity();
        float alpha =
            parent != nullptr ? engine::CanvasGroup::EffectiveAlpha(parent->gameObject()) : 1.0f;
        Visit(rect, above, alpha);
    }
    batch_.Flush(engine::Mat4::Pixels(static_cast<float>(width), static_cast<float>(height)),
                 stats);
}

void UiPass::Visit(engine::Transform& transform, const engine::Mat4& parentMatrix, float alpha) {
    engine::GameObject& object = transform.gameObject();
    if (!object.activeInHierarchy() || object.IsBeingDestroyed()) {
        return;
    }
    alpha *= OwnGroupAlpha(object);
    if (alpha <= 0) {
        return;
    }
    engine::Mat4 matrix = parentMatrix * engine::LocalMatrix(transform);
    if (auto* rect = dynamic_cast<engine::RectTransform*>(&transform)) {
        engine::Rect area = rect->LocalRect();
        for (const auto& component : object.components()) {
            if (!component->enabled()) {
                continue;
            }
            if (auto* image = dynamic_cast<const engine::Image*>(component.get())) {
                DrawImage(*image, area, matrix, alpha);
            } else if (auto* label = dynamic_cast<const engine::Text*>(component.get())) {
                DrawLabel(*label, area, matrix, alpha);
            }
        }
    }
    for (engine::Transform* child : transform.children()) {
        Visit(*child, matrix, alpha);
    }
}

void UiPass::DrawImage(const engine::Image& image, const engine::Rect& area,
                       const engine::Mat4& matrix, float alpha) {
    Color color = Faded(image.color, alpha);
    if (color.a <= 0) {
        return;
    }
    engine::Rect drawn = image.DrawRect(area);
    Vec2 uvLow{0, 0};
    Vec2 uvHigh{1, 1};
    GLuint texture = resources_.White().texture.get();
    if (image.sprite != nullptr && !image.sprite->texturePath.empty()) {
        const GpuTexture& gpu = resources_.Texture(image.sprite->texturePath);
        texture = gpu.texture.get();
        const engine::Rect& part = image.sprite->rect;
        if (part.width > 0 && part.height > 0) {
            uvLow = {part.x / static_cast<float>(gpu.width),
                     part.y / static_cast<float>(gpu.height)};
            uvHigh = {(part.x + part.width) / static_cast<float>(gpu.width),
                      (part.y + part.height) / static_cast<float>(gpu.height)};
        }
    }
    fill_.clear();
    AppendImageTriangles(image, fill_);
    batch_.SetTexture(texture);
    for (std::size_t i = 0; i + 2 < fill_.size(); i += 3) {
        SpriteBatch::Vertex corners[3];
        for (std::size_t k = 0; k < 3; ++k) {
            Vec2 local = Lerp(drawn.min(), drawn.max(), fill_[i + k]);
            Vec3 screen = matrix.TransformPoint({local.x, local.y, 0});
            corners[k] = SpriteBatch::MakeVertex({screen.x, screen.y, 0},
                                                 Lerp(uvLow, uvHigh, fill_[i + k]), color);
        }
        batch_.Add(corners[0], corners[1], corners[2]);
    }
}

const UiPass::LabelLayout& UiPass::Layout(const engine::Text& label, const engine::Rect& area) {
    LabelLayout& layout = labels_[&label];
    if (layout.text != label.text || layout.color != label.color ||
        layout.fontSize != label.fontSize || layout.alignment != label.alignment ||
        layout.area != area || (layout.glyphs.empty() && !label.text.empty())) {
        layout.text = label.text;
        layout.color = label.color;
        layout.fontSize = label.fontSize;
        layout.alignment = label.alignment;
        layout.area = area;
        layout.glyphs.clear();
        LayoutText(*font_, label.Runs(), label.fontSize, label.alignment, area, layout.glyphs);
    }
    return layout;
}

void UiPass::DrawLabel(const engine::Text& label, const engine::Rect& area,
                       const engine::Mat4& matrix, float alpha) {
    if (font_ == nullptr || label.text.empty()) {
        return;
    }
    batch_.SetTexture(fontTexture_);
    for (const PlacedGlyph& glyph : Layout(label, area).glyphs) {
        Color color = Faded(glyph.color, alpha);
        if (color.a <= 0) {
            continue;
        }
        Vec3 a = matrix.TransformPoint({glyph.low.x, glyph.low.y, 0});
        Vec3 b = matrix.TransformPoint({glyph.high.x, glyph.low.y, 0});
        Vec3 c = matrix.TransformPoint({glyph.high.x, glyph.high.y, 0});
        Vec3 d = matrix.TransformPoint({glyph.low.x, glyph.high.y, 0});
        batch_.AddQuad(SpriteBatch::MakeVertex(a, glyph.uvLow, color),
                       SpriteBatch::MakeVertex(b, {glyph.uvHigh.x, glyph.uvLow.y}, color),
                       SpriteBatch::MakeVertex(c, glyph.uvHigh, color),
                       SpriteBatch::MakeVertex(d, {glyph.uvLow.x, glyph.uvHigh.y}, color));
    }
}

void UiPass::DrawPanel(std::span<const std::string> lines, float fontSize, int width, int height,
                       FrameStats& stats) {
    if (font_ == nullptr || lines.empty()) {
        return;
    }
    const float lineHeight = font_->lineHeight() * fontSize / engine::Font::kBakeSize;
    const float panelHeight = lineHeight * static_cast<float>(lines.size()) + 12;
    const float panelWidth = fontSize * 16;
    const float top = static_cast<float>(height);
    batch_.Clear();
    batch_.SetTexture(resources_.White().texture.get());
    Color shade{0, 0, 0, 0.6f};
    batch_.AddQuad(SpriteBatch::MakeVertex({0, top - panelHeight, 0}, {0, 0}, shade),
                   SpriteBatch::MakeVertex({panelWidth, top - panelHeight, 0}, {1, 0}, shade),
                   SpriteBatch::MakeVertex({panelWidth, top, 0}, {1, 1}, shade),
                   SpriteBatch::MakeVertex({0, top, 0}, {0, 1}, shade));
    batch_.SetTexture(fontTexture_);
    std::vector<PlacedGlyph>& glyphs = panelGlyphs_;
    glyphs.clear();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        engine::TextRun run{lines[i], Color::White()};
        engine::Rect area{6, top - 6 - lineHeight * static_cast<float>(i + 1), panelWidth,
                          lineHeight};
        LayoutText(*font_, std::span(&run, 1), fontSize, engine::TextAnchor::UpperLeft, area,
                   glyphs);
    }
    for (const PlacedGlyph& glyph : glyphs) {
        batch_.AddQuad(
            SpriteBatch::MakeVertex({glyph.low.x, glyph.low.y, 0}, glyph.uvLow, glyph.color),
            SpriteBatch::MakeVertex({glyph.high.x, glyph.low.y, 0}, {glyph.uvHigh.x, glyph.uvLow.y},
                                    glyph.color),
            SpriteBatch::MakeVertex({glyph.high.x, glyph.high.y, 0}, glyph.uvHigh, glyph.color),
            SpriteBatch::MakeVertex({glyph.low.x, glyph.high.y, 0}, {glyph.uvLow.x, glyph.uvHigh.y},
                                    glyph.color));
    }
    batch_.Flush(engine::Mat4::Pixels(static_cast<float>(width), static_cast<float>(height)),
                 stats);
}

}  // namespace gpu
