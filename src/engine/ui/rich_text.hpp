#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.hpp"

namespace engine {

// A stretch of a label's text drawn in one colour.
struct TextRun {
    std::string text;
    Color color;
    friend bool operator==(const TextRun& a, const TextRun& b) = default;
};

// A colour by name ("red", "orange", ...) or in hex ("#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA"),
// optionally in double quotes; nothing for any other value.
std::optional<Color> ParseColor(std::string_view value);

// Splits rich text into runs: "<color=...>" starts a run in that colour until its "</color>",
// and tags nest. A tag that does not parse, and a closing tag with nothing open, stay as text.
// Runs are never empty and neighbours differ in colour.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor);

// The text without its colour tags, as the player reads it.
std::string StripRichText(std::string_view text);

}  // namespace engine
