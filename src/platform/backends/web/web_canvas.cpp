// Implemented: a WebGL2 context on #canvas through the toolchain's GLFW (opaque, depth buffer, no
// multisampling), the drawing buffer kept at the canvas's page size times the device pixel ratio
// (capped), the engine's screen size and pixel ratio, the safe area from the page's safe-area
// insets (read through the CSS variables --safe-top/right/bottom/left, which the page sets to
// env(safe-area-inset-*), so a test can stand in for a notch).
// a lost WebGL context noticed and its return reported, so the renderer can build its objects again
// (the browser only gives a context back when its loss event was cancelled: both this and the page
// cancel it).
#include "platform/backends/web/web_canvas.h"

#include "platform/core/engine.h"

#include <GLFW/glfw3.h>
#include <algorithm>
#include <cmath>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace platform {
namespace {

constexpr const char* CANVAS = "#canvas";

// Top, right, bottom, left insets in CSS pixels.
// JavaScript, not C++:
// clang-format off
EM_JS(void, sb_read_safe_area_insets, (float* out), {
    var probe = document.getElementById('sb-safe-area-probe');
    if (!probe) {
        probe = document.createElement('div');
        probe.id = 'sb-safe-area-probe';
        probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;' +
                              'pointer-events:none;padding:var(--safe-top,0px) var(--safe-right,0px) ' +
                              'var(--safe-bottom,0px) var(--safe-left,0px)';
        document.body.appendChild(probe);
    }
    var style = getComputedStyle(probe);
    var sides = [ style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft ];
    for (var i = 0; i < 4; ++i)
        HEAPF32[(out >> 2) + i] = parseFloat(sides[i]) || 0;
});
// clang-format on

} // namespace

std::unique_ptr<WebCanvas> WebCanvas::Create(float maxPixelRatio, std::string& error) {
    if (!glfwInit()) {
        error = "the page's canvas cannot be used";
        return nullptr;
    }
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_ALPHA_BITS, 0); // opaque: the page never shows through the picture
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(CANVAS, &cssWidth, &cssHeight);
    GLFWwindow* window = glfwCreateWindow(std::max(1, int(cssWidth)), std::max(1, int(cssHeight)),
                                          "Switchback", nullptr, nullptr);
    if (!window) {
        error = "this browser gives no WebGL2 context";
        glfwTerminate();
        return nullptr;
    }
    glfwMakeContextCurrent(window);
    std::unique_ptr<WebCanvas> self(new WebCanvas());
    self->_maxPixelRatio = maxPixelRatio > 0.0f ? maxPixelRatio : DEFAULT_MAX_PIXEL_RATIO;
    emscripten_set_webglcontextlost_callback(CANVAS, self.get(), EM_FALSE, OnContextLost);
    emscripten_set_webglcontextrestored_callback(CANVAS, self.get(), EM_FALSE, OnContextRestored);
    return self;
}

WebCanvas::~WebCanvas() {
    emscripten_set_webglcontextlost_callback(CANVAS, nullptr, EM_FALSE, nullptr);
    emscripten_set_webglcontextrestored_callback(CANVAS, nullptr, EM_FALSE, nullptr);
    glfwTerminate();
}

int WebCanvas::OnContextLost(int, const void*, void* self) {
    auto* canvas = static_cast<WebCanvas*>(self);
    canvas->_lost = true;
    canvas->_restored = false;
    return EM_TRUE; // cancelled, so the browser may give the context back
}

int WebCanvas::OnContextRestored(int, const void*, void* self) {
    auto* canvas = static_cast<WebCanvas*>(self);
    canvas->_lost = false;
    canvas->_restored = true;
    return EM_TRUE;
}

bool WebCanvas::TakeRestored() {
    const bool restored = _restored;
    _restored = false;
    return restored;
}

void WebCanvas::Sync(Engine& engine) {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(CANVAS, &cssWidth, &cssHeight);
    const float scale = std::min(static_cast<float>(emscripten_get_device_pixel_ratio()), _maxPixelRatio);
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * scale)));
    Screen& screen = engine.GetScreen();
    if (width != _width || height != _height || scale != _scale) {
        emscripten_set_canvas_element_size(CANVAS, width, height);
        _width = width;
        _height = height;
        _scale = scale;
        _insetsDirty = true;
    }
    if (screen.Width() != _width || screen.Height() != _height)
        screen.SetSize(_width, _height);
    screen.SetPixelRatio(_scale);
    // Insets change with the page's size (a turned phone); reading them makes the browser work out
    // styles, so only then.
    if (_insetsDirty || cssWidth != _cssWidth || cssHeight != _cssHeight) {
        _cssWidth = cssWidth;
        _cssHeight = cssHeight;
        _insetsDirty = false;
        float insets[4] = {0, 0, 0, 0}; // top, right, bottom, left
        sb_read_safe_area_insets(insets);
        if (insets[0] == 0 && insets[1] == 0 && insets[2] == 0 && insets[3] == 0) {
            screen.ClearSafeArea();
        } else {
            // The engine's safe area has its origin at the bottom left, in drawing-buffer pixels.
            const float left = insets[3] * _scale, right = insets[1] * _scale;
            const float top = insets[0] * _scale, bottom = insets[2] * _scale;
            screen.SetSafeArea({left, bottom, std::max(0.0f, _width - left - right),
                                std::max(0.0f, _height - top - bottom)});
        }
    }
}

} // namespace platform
