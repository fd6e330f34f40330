// Implemented: the scene pass and the UI pass over it, pixel read-back. Missing: anti-aliasing, resolution
// scaling.
#include "platform/backends/gl/gl_renderer.h"

#include <cstring>

namespace platform::gl {

bool GlRenderer::Init(std::string& error) {
    return InitScenePass(error) && InitUiPass(error);
}

bool GlRenderer::InitScenePass(std::string& error) {
    return _scene.Init(error);
}

bool GlRenderer::InitUiPass(std::string& error) {
    return _ui.Init(error);
}

// The old names mean nothing in the new context and could match objects created there, so both
// passes drop them before Init fills them in again.
bool GlRenderer::Rebuild(std::string& error) {
    _scene.ForgetContext();
    _ui.ForgetContext();
    return Init(error);
}

// ScenePass restarts its counter in Draw and again in DrawOverUi, so each count is taken right
// after its pass: 12 scene, 3 UI and 1 over-UI calls give 16.
void GlRenderer::Draw(const RenderFrame& frame) {
    _scene.Draw(frame);
    _drawCalls = _scene.DrawCalls();
    _ui.Draw(frame.Ui, frame.Width, frame.Height);
    _drawCalls += _ui.DrawCalls();
    _scene.DrawOverUi(frame);
    _drawCalls += _scene.DrawCalls();
}

std::vector<uint8_t> GlRenderer::ReadPixels(int width, int height) {
    const std::size_t row = std::size_t(width) * 4;
    std::vector<uint8_t> pixels(row * std::size_t(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's first row is the bottom one.
    std::vector<uint8_t> swap(row);
    // Rows are swapped in pairs from the outside in; with a height of 5, rows 0 and 4, then 1 and
    // 3, change places and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = pixels.data() + std::size_t(y) * row;
        uint8_t* b = pixels.data() + std::size_t(height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    return pixels;
}

std::string GlRenderer::RendererName() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

} // namespace platform::gl
