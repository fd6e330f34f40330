#pragma once
// OffscreenContext: a GL ES 3 context with no window and no display server (EGL on Mesa's
// surfaceless platform), drawing into a framebuffer object of a fixed size. The game uses it for
// --screenshot without a display; tests use it to check pictures.
#include <memory>
#include <string>

namespace platform {

class OffscreenContext {
public:
    // A context with a width x height colour and depth target bound; nullptr with `error` set when
    // this machine has no EGL or no GL ES 3 driver.
    static std::unique_ptr<OffscreenContext> Create(int width, int height, std::string& error);
    ~OffscreenContext();
    OffscreenContext(const OffscreenContext&) = delete;
    OffscreenContext& operator=(const OffscreenContext&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Makes the context current and binds its target (after another context was used).
    void MakeCurrent();
    // A new target size (the old picture is dropped).
    void Resize(int width, int height);

private:
    OffscreenContext() = default;
    struct Egl;
    std::unique_ptr<Egl> _egl;
    unsigned _framebuffer = 0, _color = 0, _depth = 0;
    int _width = 0, _height = 0;
};

} // namespace platform
