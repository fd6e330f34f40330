/*
 * Adds a string, font size and alignment to what Graphic holds; the string has a setter, while
 * size and alignment change through Fields.
 */
#pragma once
// Text: a line of UI text with its size, colour and alignment.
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
        // Graphic's colour and ray-cast flag are private to it, so without this call they would
        // not be visited.
        GraphicFields(v);
        v("_alignment", _alignment);
    }
    const std::string& Value() const { return _text; }
    void SetValue(std::string text) { _text = std::move(text); }
    float FontSize() const { return _fontSize; }
    TextAlignment Alignment() const { return _alignment; }

private:
    std::string _text;
    float _fontSize = 32.0f;
    TextAlignment _alignment = TextAlignment::Center;
};

} // namespace platform
