#pragma once
// UiPass: draws a UiDrawList over what the framebuffer holds (blending on, depth off), in list
// order, as instanced quads of one shader that draws every shape kind from its distance field.
// A list of any length is one draw call.
#include "platform/backends/gl/gl_api.h"
#include "platform/render/ui_draw_list.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class FontAtlas;
}

namespace platform::gl {

class UiPass {
public:
    UiPass() = default;
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // Needs a current GL ES 3 context; false with `error` set when the shader does not build.
    // The font's atlas, if given, is uploaded now; a list naming another atlas (or the same one
    // baked again) is uploaded when it is drawn.
    bool Init(std::string& error, const FontAtlas* font = nullptr);
    // `width` x `height`: the framebuffer's pixels. The list's own size maps onto it, so a list laid
    // out in layout pixels fills a framebuffer of device pixels, its edges still a pixel soft.
    void Draw(const UiDrawList& list, int width, int height);
    int DrawCalls() const { return _drawCalls; }
    // Drops the GL objects of a context that is gone without deleting them (they died with it);
    // Init then builds them again in the new one, and the font is uploaded again when next drawn.
    void ForgetContext();

private:
    void UploadFont(const FontAtlas* font);

    GLuint _program = 0;
    GLint _uScreen = -1, _uPixelScale = -1, _uAtlas = -1;
    GLuint _vao = 0, _corners = 0, _instances = 0, _atlas = 0;
    std::size_t _instanceCapacity = 0; // bytes
    const FontAtlas* _font = nullptr;
    uint32_t _fontRevision = 0;
    std::vector<float> _staging;
    int _drawCalls = 0;
};

} // namespace platform::gl
