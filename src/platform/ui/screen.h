#pragma once
// Screen: the size, orientation and safe area of the surface the game draws on, as the backend
// reports them (headless: --screen and --safe-area). Pixels; the safe area's origin is the bottom
// left. Until a safe area is set it is the whole screen, and it follows size changes.
#include "platform/core/fields.h"
#include "platform/ui/rect.h"

#include <optional>

namespace platform {

enum class ScreenOrientation {
    AutoRotation = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4
};

template <> struct EnumNames<ScreenOrientation> {
    static constexpr EnumName Names[] = {{"AutoRotation", 0},
                                         {"Portrait", 1},
                                         {"PortraitUpsideDown", 2},
                                         {"LandscapeLeft", 3},
                                         {"LandscapeRight", 4}};
};

class Screen {
public:
    static constexpr int DEFAULT_WIDTH = 1080;
    static constexpr int DEFAULT_HEIGHT = 1920;

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Portrait when taller than wide, else landscape (left).
    ScreenOrientation Orientation() const {
        return _height > _width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
    }
    Rect SafeArea() const {
        return _safeArea.value_or(Rect{0.0f, 0.0f, static_cast<float>(_width), static_cast<float>(_height)});
    }
    // Device pixels per layout pixel (a phone browser's device pixel ratio); 1 elsewhere.
    float PixelRatio() const { return _pixelRatio; }

    // Sizes below one pixel are taken as one.
    void SetSize(int width, int height) {
        _width = width > 0 ? width : 1;
        _height = height > 0 ? height : 1;
    }
    void SetSafeArea(const Rect& area) { _safeArea = area; }
    void ClearSafeArea() { _safeArea.reset(); }
    void SetPixelRatio(float ratio) { _pixelRatio = ratio > 0.0f ? ratio : 1.0f; }
    // The player asked their system for less motion (a browser's prefers-reduced-motion): effects
    // that move for show only (confetti, shakes, pulses) are left out or held still.
    bool ReducedMotion() const { return _reducedMotion; }
    void SetReducedMotion(bool reduced) { _reducedMotion = reduced; }

private:
    int _width = DEFAULT_WIDTH;
    int _height = DEFAULT_HEIGHT;
    std::optional<Rect> _safeArea;
    float _pixelRatio = 1.0f;
    bool _reducedMotion = false;
};

} // namespace platform
