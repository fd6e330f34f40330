#pragma once
// Text: a line of UI text with its size, colour and alignment. Every text has a dark outline by
// default, so it reads over any scene behind it; a text on a plain panel may set a clear one.
#include "platform/core/fields.h"
#include "platform/ui/graphic.h"

#include <glm/glm.hpp>
#include <string>

namespace platform {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

// The numbers here must stay equal to the enumerators' values above.
template <> struct EnumNames<TextAlignment> {
    static constexpr EnumName Names[] = {{"Left", 0}, {"Center", 1}, {"Right", 2}};
};

class Text final : public Graphic {
    SB_OBJECT(Text)
public:
    void Fields(FieldVisitor& v) override {
        v("_text", _text);
        v("_fontSize", _fontSize);
        GraphicFields(v);
        v("_alignment", _alignment);
        v("_outlineColor", _outlineColor);
        v("_outlineWidth", _outlineWidth);
    }
    const std::string& Value() const { return _text; }
    void SetValue(std::string text) { _text = std::move(text); }
    float FontSize() const { return _fontSize; }
    TextAlignment Alignment() const { return _alignment; }
    const glm::vec4& OutlineColor() const { return _outlineColor; }
    // In ems of the font size; the font's field reaches about an eighth of an em out.
    float OutlineWidth() const { return _outlineWidth; }

private:
    std::string _text;
    float _fontSize = 32.0f;
    TextAlignment _alignment = TextAlignment::Center;
    glm::vec4 _outlineColor{0.05f, 0.06f, 0.12f, 0.85f};
    float _outlineWidth = 0.07f;
};

} // namespace platform
