#pragma once
// BrowserPage: the game's side of the page it runs in (web/index.html). The browser owns the main
// loop and calls one frame per animation frame; the page's visibility pauses and resumes it; the
// page's address carries options; the page is told when the game is ready or has failed, and may
// listen to the game's event report.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace platform {

struct BrowserLoop {
    std::function<void()> Frame;            // one engine step and its drawing
    std::function<void(bool hidden)> Shown; // the page was hidden (true) or shown again (false)
    std::function<void()> Leaving;          // the page is being closed or reloaded
};

// Hands the loop to the browser and does not return. While the page is hidden no frame runs.
[[noreturn]] void RunBrowserLoop(BrowserLoop loop);

// The options in the page's address: "?report&autoplay=0.3" gives {report: "", autoplay: "0.3"}.
std::map<std::string, std::string> PageOptions();

// Module.onReport(line), when the page defines it.
void PostToPage(std::string_view reportLine);
// Module.onGameReady(): the first frame is about to be drawn, the loading indicator can go.
void TellPageReady();
// How far the game's start-up has come (0 to 1) and what it does next: the page's onBootStep.
void TellPageBootStep(double done, const char* next);
// The browser gave no usable WebGL2 context: the page's onNoGraphics.
void TellPageNoGraphics();
// Module.onGameError(text): the game cannot run; the page shows why.
void TellPageError(const std::string& text);

} // namespace platform
