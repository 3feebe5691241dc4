/*
 * Turns coloured text runs into positioned glyph quads inside a rectangle. LayoutText decodes the
 * runs into one flat list of letters, BreakLines cuts that list into index ranges that fit the
 * width, and the glyphs of each range are then placed along a baseline chosen by the anchor. Line
 * widths stay in the font's bake units until placement, where they are multiplied by scale. The y
 * axis points up, so each further line has a lower baseline.
 */
#include "engine/ui/text_layout.hpp"

#include "engine/graphics/font.hpp"

namespace engine {

namespace {

// One letter with its run's colour; a flat list lets kerning and line breaks work across colour
// changes.
struct Letter {
    char32_t codepoint;
    Color color;
};

// A half-open range of indices into the letters, with its width in bake units.
struct Line {
    std::size_t begin;
    std::size_t end;
    float width;
};

// Kerning towards the next letter counts as part of this letter's advance, both when measuring and
// when placing, so the two agree.
float Advance(const Font& font, const std::vector<Letter>& letters, std::size_t i) {
    float advance = font.Find(letters[i].codepoint).advance;
    if (i + 1 < letters.size()) {
        advance += font.Kerning(letters[i].codepoint, letters[i + 1].codepoint);
    }
    return advance;
}

// The width of letters [begin, end) without trailing spaces, in bake units.
float Width(const Font& font, const std::vector<Letter>& letters, std::size_t begin,
            std::size_t end) {
    while (end > begin && letters[end - 1].codepoint == U' ') {
        --end;
    }
    float width = 0;
    for (std::size_t i = begin; i < end; ++i) {
        width += Advance(font, letters, i);
    }
    return width;
}

// Fills each line greedily and breaks at its last space, or in front of the letter that does not
// fit when the line has no space. The space or newline at a break belongs to neither line.
std::vector<Line> BreakLines(const Font& font, const std::vector<Letter>& letters, float maxWidth) {
    std::vector<Line> lines;
    std::size_t begin = 0;
    std::size_t lastSpace = std::string::npos;
    float width = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        char32_t c = letters[i].codepoint;
        if (c == U'\n') {
            lines.push_back({begin, i, Width(font, letters, begin, i)});
            begin = i + 1;
            lastSpace = std::string::npos;
            width = 0;
            continue;
        }
        float advance = Advance(font, letters, i);
        // A space may hang over the edge without causing a break. With i > begin, a letter wider
        // than the whole area stays on its line instead of leaving an empty one before it.
        if (c != U' ' && width + advance > maxWidth && i > begin) {
            // With advances of 10, no kerning and maxWidth 50, "ab cdef" overflows at 'e': the cut
            // falls on the space at 2, the new line begins at 3 and width restarts at 20 for "cd".
            std::size_t cut = lastSpace != std::string::npos ? lastSpace : i;
            lines.push_back({begin, cut, Width(font, letters, begin, cut)});
            begin = lastSpace != std::string::npos ? cut + 1 : cut;
            lastSpace = std::string::npos;
            width = Width(font, letters, begin, i);
        }
        if (c == U' ') {
            lastSpace = i;
        }
        width += advance;
    }
    // Pushed even when empty, so there is at least one line and lines.size() - 1 in LayoutText
    // cannot wrap round.
    lines.push_back({begin, letters.size(), Width(font, letters, begin, letters.size())});
    return lines;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits give the number of continuation bytes; a stray continuation
        // byte matches no pattern and yields -1.
        int extra = byte < 0x80         ? 0
                    : (byte >> 5) == 6  ? 1
                    : (byte >> 4) == 14 ? 2
                    : (byte >> 3) == 30 ? 3
                                        : -1;
        // A bad lead byte or a sequence cut off by the end of the text costs one replacement
        // character and one byte, so decoding resumes at the very next byte.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask strips the length bits: for C3 A9 extra is 1, C3 & 1F leaves 3, and 3 << 6 | 29
        // gives E9 (all in hex).
        char32_t value = extra == 0 ? byte : (byte & (0x3F >> extra));
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = valid && (next & 0xC0) == 0x80;
            value = (value << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(value);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

void LayoutText(const Font& font, std::span<const TextRun> runs, float fontSize, TextAnchor anchor,
                Rect area, std::vector<PlacedGlyph>& out) {
    if (fontSize <= 0) {
        return;
    }
    std::vector<Letter> letters;
    for (const TextRun& run : runs) {
        for (char32_t c : DecodeUtf8(run.text)) {
            // Dropping carriage returns makes a "\r\n" pair count as a single line break.
            if (c != U'\r') {
                letters.push_back({c, run.color});
            }
        }
    }
    const float scale = fontSize / Font::kBakeSize;
    std::vector<Line> lines = BreakLines(font, letters, area.width / scale);

    // MiddleRight is 5, which gives column 2 and row 1.
    const int column = static_cast<int>(anchor) % 3;
    const int row = static_cast<int>(anchor) / 3;
    const float lineHeight = font.lineHeight() * scale;
    // The height from the first line's ascent to the last line's descent, with one line height for
    // each step between baselines.
    const float block = (font.ascent() + font.descent()) * scale +
                        static_cast<float>(lines.size() - 1) * lineHeight;
    float top = area.y + area.height;
    if (row == 1) {
        top = area.y + (area.height + block) * 0.5f;
    } else if (row == 2) {
        top = area.y + block;
    }
    float baseline = top - font.ascent() * scale;
    for (const Line& line : lines) {
        float width = line.width * scale;
        float x = area.x;
        if (column == 1) {
            x = area.x + (area.width - width) * 0.5f;
        } else if (column == 2) {
            x = area.x + area.width - width;
        }
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Glyph& glyph = font.Find(letters[i].codepoint);
            // A glyph without width gets no quad but still moves x on below.
            if (glyph.x1 > glyph.x0) {
                out.push_back({{x + glyph.x0 * scale, baseline + glyph.y0 * scale},
                               {x + glyph.x1 * scale, baseline + glyph.y1 * scale},
                               {glyph.u0, glyph.v0},
                               {glyph.u1, glyph.v1},
                               letters[i].color});
            }
            x += Advance(font, letters, i) * scale;
        }
        baseline -= lineHeight;
    }
}

}  // namespace engine
