#pragma once
// WebCanvas: the page's canvas (#canvas) with a WebGL2 context, made through the toolchain's GLFW,
// which is used for the context and nothing else. Before each frame it sizes the drawing buffer to
// the canvas's size on the page times the device pixel ratio (capped, see below) and keeps the
// engine's screen to match: size, pixel ratio, orientation (from the size) and the safe area from
// the page's safe-area insets. It also follows the WebGL context: a browser may take it away (a
// phone short of memory does) and give it back later, with every GPU object gone.
#include <memory>
#include <string>

namespace platform {

class Engine;

class WebCanvas {
public:
    // Phones report ratios of 3 and more; past 2 the picture gains little and costs the square in
    // pixels to fill, so the drawing buffer stops there unless the page asks for more.
    static constexpr float DEFAULT_MAX_PIXEL_RATIO = 2.0f;

    // nullptr with `error` set where the browser gives no WebGL2 context.
    static std::unique_ptr<WebCanvas> Create(float maxPixelRatio, std::string& error);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Matches the drawing buffer and `engine`'s screen to the page; call before each frame.
    void Sync(Engine& engine);
    // Drawing-buffer pixels per CSS pixel, as of the last Sync.
    float Scale() const { return _scale; }
    int Width() const { return _width; }
    int Height() const { return _height; }

    // False from the moment the browser takes the WebGL context away until it gives it back.
    bool HasContext() const { return !_lost; }
    // True once after the context was given back: everything on the GPU must be built again.
    bool TakeRestored();

private:
    static int OnContextLost(int, const void*, void* self);
    static int OnContextRestored(int, const void*, void* self);

    WebCanvas() = default;
    float _maxPixelRatio = DEFAULT_MAX_PIXEL_RATIO;
    float _scale = 1.0f;
    int _width = 0, _height = 0;
    double _cssWidth = 0.0, _cssHeight = 0.0;
    bool _insetsDirty = true;
    bool _lost = false, _restored = false;
};

} // namespace platform
