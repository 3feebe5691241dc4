#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.hpp"
#include "engine/ui/rich_text.hpp"
#include "engine/world/component.hpp"

namespace engine {

template <class T>
class TypeBuilder;

// Where the lines of a label sit within its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

std::string_view EnumName(TextAnchor anchor);
bool ParseEnum(std::string_view name, TextAnchor& out);

// A rich-text label over the object's rectangle. Labels are not raycast targets: a label lying
// over a button never takes its clicks.
class Text : public Component {
public:
    ENGINE_TYPE_NAME("Text")
    static void Reflect(TypeBuilder<Text>& type);

    std::string text;
    Color color = Color::White();
    float fontSize = 36;
    TextAnchor alignment = TextAnchor::MiddleCenter;

    void SetText(std::string value) { text = std::move(value); }
    // The text split by its colour tags, in the label's colour where no tag is open.
    std::vector<TextRun> Runs() const { return ParseRichText(text, color); }
    // The text as the player reads it.
    std::string PlainText() const { return StripRichText(text); }
};

}  // namespace engine
