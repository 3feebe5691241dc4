/*
 * Turns text with colour tags into runs of one colour each. ParseRichText moves from one '<' to
 * the next, keeps the colours still open on a stack and hands each piece of text to Append, which
 * joins neighbours of equal colour. ParseColor reads the value inside a tag. StripRichText goes
 * through the same parser, so plain text and coloured runs agree on what counts as a tag.
 */
#include "engine/ui/rich_text.hpp"

#include <array>
#include <utility>

namespace engine {

namespace {

struct NamedColor {
    std::string_view name;
    unsigned rgb;
};

constexpr std::array<NamedColor, 22> kNamedColors{{
    {"aqua", 0x00ffff},   {"black", 0x000000},     {"blue", 0x0000ff},    {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},   {"darkblue", 0x0000a0},  {"fuchsia", 0xff00ff}, {"green", 0x008000},
    {"grey", 0x808080},   {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},    {"magenta", 0xff00ff},
    {"maroon", 0x800000}, {"navy", 0x000080},      {"olive", 0x808000},   {"orange", 0xffa500},
    {"purple", 0x800080}, {"red", 0xff0000},       {"silver", 0xc0c0c0},  {"teal", 0x008080},
    {"white", 0xffffff},  {"yellow", 0xffff00},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Channels of one hex digit each (#RGB) are widened as 0xF → 0xFF.
std::optional<Color> ParseHex(std::string_view digits) {
    const bool shortForm = digits.size() == 3 || digits.size() == 4;
    if (!shortForm && digits.size() != 6 && digits.size() != 8) {
        return std::nullopt;
    }
    const std::size_t width = shortForm ? 1 : 2;
    // Alpha starts at 1 and stays there when the digits give only three channels.
    std::array<float, 4> channels{1, 1, 1, 1};
    for (std::size_t c = 0; c * width < digits.size(); ++c) {
        int value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            int digit = HexDigit(digits[c * width + i]);
            if (digit < 0) {
                return std::nullopt;
            }
            value = value * 16 + digit;
        }
        // For "f80" the digits 15, 8 and 0 times 17 give 255, 136 and 0, the same as "ff8800".
        channels[c] = static_cast<float>(shortForm ? value * 17 : value) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

Color FromRgb(unsigned rgb) {
    auto channel = [rgb](int shift) { return static_cast<float>((rgb >> shift) & 0xff) / 255.0f; };
    return {channel(16), channel(8), channel(0), 1};
}

void Append(std::vector<TextRun>& runs, std::string_view text, Color color) {
    if (text.empty()) {
        return;
    }
    // Text cut at a '<' that turned out to be plain, or at a tag naming the colour already in
    // force, is joined up again here.
    if (!runs.empty() && runs.back().color == color) {
        runs.back().text += text;
    } else {
        runs.push_back({std::string(text), color});
    }
}

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

}  // namespace

std::optional<Color> ParseColor(std::string_view value) {
    // The length test keeps a lone quote from being taken as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    if (!value.empty() && value.front() == '#') {
        return ParseHex(value.substr(1));
    }
    // The comparison is exact, so "red" is found and "Red" is not.
    for (const NamedColor& named : kNamedColors) {
        if (named.name == value) {
            return FromRgb(named.rgb);
        }
    }
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor) {
    std::vector<TextRun> runs;
    std::vector<Color> open;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t tag = text.find('<', pos);
        // Read before the tag is handled, because the text ahead of a tag still belongs to the
        // colour in force up to it.
        Color current = open.empty() ? baseColor : open.back();
        if (tag == std::string_view::npos) {
            Append(runs, text.substr(pos), current);
            break;
        }
        Append(runs, text.substr(pos, tag - pos), current);
        std::string_view rest = text.substr(tag);
        std::size_t end = rest.find('>');
        if (rest.starts_with(kClose) && !open.empty()) {
            // Popping one level brings back the colour of the enclosing tag, or baseColor once the
            // stack is empty.
            open.pop_back();
            pos = tag + kClose.size();
            continue;
        }
        if (rest.starts_with(kOpen) && end != std::string_view::npos) {
            // end counts from the '<': in "a<color=red>b" tag is 1 and end is 10, so the value is
            // the 3 characters after "<color=" and scanning resumes at 12.
            if (auto color = ParseColor(rest.substr(kOpen.size(), end - kOpen.size()))) {
                open.push_back(*color);
                pos = tag + end + 1;
                continue;
            }
        }
        // Not a tag that takes effect: the '<' is plain text.
        Append(runs, "<", current);
        // Stepping over the '<' alone lets a real tag right behind it still be found, as in
        // "<<color=red>".
        pos = tag + 1;
    }
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string plain;
    for (const TextRun& run : ParseRichText(text, Color::White())) {
        plain += run.text;
    }
    return plain;
}

}  // namespace engine
