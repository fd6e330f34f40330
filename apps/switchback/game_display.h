#pragma once
// GameDisplay: where the game's frames go. A window where there is a display (unless --headless);
// an offscreen GL target when a screenshot is wanted without one; nothing otherwise. It draws each
// frame at the engine's render stage, feeds the window's input to the engine, writes the
// screenshot of the last frame and keeps frame statistics.
#include "switchback/options.h"

#include <cstdio>
#include <memory>
#include <string>

namespace platform {
class Engine;
}

namespace switchback {

class GameDisplay {
public:
    enum class Kind { None, Window, Offscreen };

    // Opens what `options` ask for on this machine and hooks it into `engine`'s frame. A window that
    // cannot open falls back to running headless (said on `err`); an offscreen target that cannot
    // be made is an error only when a screenshot was asked for (`error` set, nullptr returned).
    static std::unique_ptr<GameDisplay> Open(const Options& options, platform::Engine& engine, std::FILE* err,
                                             std::string& error);
    ~GameDisplay();

    Kind What() const;
    // Before each frame: the window's events into the engine. While the window is minimised or
    // left (a real-time run only) it waits here, and the game with it.
    void BeforeFrame();
    // After each frame: shows it.
    void AfterFrame();
    // True once the person closed the window.
    bool CloseRequested() const;
    // True once after the window came back from being minimised or left (see BeforeFrame).
    bool TakeReturned();
    // Draws the last frame again and writes it as a PNG.
    bool WriteScreenshot(const std::string& path, std::string& error);
    // Frames drawn, median and 95th percentile frame times, draw calls of the last frame.
    void PrintStats(std::FILE* out) const;

private:
    GameDisplay();
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace switchback
