#pragma once
// GlRenderer: draws whole RenderFrames (the 3D scene, then the UI over it) into the current framebuffer with
// a GL ES 3 context that the caller made current (a window, an offscreen target, a browser canvas), and reads
// pixels back.
#include "platform/backends/gl/scene_pass.h"
#include "platform/backends/gl/ui_pass.h"
#include "platform/render/render_frame.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::gl {

class GlRenderer {
public:
    // False with `error` set when the context cannot run our shaders.
    bool Init(std::string& error);
    // Init in two parts, for a start-up that spreads its work over frames: the scene's shaders and
    // buffers, then the UI's.
    bool InitScenePass(std::string& error);
    bool InitUiPass(std::string& error);
    // After the context was lost and given back (a browser's WebGL context): builds every GL
    // object again in it, as Init does. The objects of the lost context are not deleted.
    bool Rebuild(std::string& error);
    void Draw(const RenderFrame& frame);
    // Draw calls of the last Draw.
    int DrawCalls() const { return _drawCalls; }
    // The current framebuffer's pixels, RGBA, top row first.
    static std::vector<uint8_t> ReadPixels(int width, int height);
    // The GL_RENDERER string of the current context.
    static std::string RendererName();

private:
    ScenePass _scene;
    UiPass _ui;
    int _drawCalls = 0;
};

} // namespace platform::gl
