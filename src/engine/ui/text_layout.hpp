#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/base/rect.hpp"
#include "engine/ui/text.hpp"

namespace engine {

class Font;

// One glyph placed in the label's own units (y up), with its atlas place and colour.
struct PlacedGlyph {
    Vec2 low;
    Vec2 high;
    Vec2 uvLow;
    Vec2 uvHigh;
    Color color;
};

// Lays out coloured runs inside a rectangle: lines break at newlines and, where a line would be
// wider than the rectangle, at its last space; the block of lines sits where the anchor says.
// Appends to out.
void LayoutText(const Font& font, std::span<const TextRun> runs, float fontSize, TextAnchor anchor,
                Rect area, std::vector<PlacedGlyph>& out);

// Decodes UTF-8; a byte that does not start a valid sequence reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
