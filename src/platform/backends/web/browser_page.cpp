// Implemented: the main loop on the browser's animation frames (one call per frame), paused while
// the page is hidden and resumed when it is shown, a last call when the page is left; the page's
// query options; the page's onReport / onBootStep / onGameReady / onNoGraphics / onGameError hooks.
// Missing: pacing below the display's rate (the program lets frames pass for that, FramePacer).
#include "platform/backends/web/browser_page.h"

#include <cstdlib>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <memory>

namespace platform {
namespace {

// JavaScript, not C++:
// clang-format off
EM_JS(char*, sb_page_query, (), {
    var text = (typeof location !== "undefined" && location.search) ? location.search.substring(1) : "";
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// clang-format on

// JavaScript, not C++:
// clang-format off
EM_JS(void, sb_page_call, (const char* hook, const char* text), {
    var name = UTF8ToString(hook);
    if (typeof Module[name] === 'function')
        Module[name](text ? UTF8ToString(text) : undefined);
});
// clang-format on

// JavaScript, not C++:
// clang-format off
EM_JS(void, sb_page_boot_step, (double done, const char* next), {
    if (typeof Module.onBootStep === 'function')
        Module.onBootStep(done, UTF8ToString(next));
});
// clang-format on

std::string Decode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size()) {
            const std::string hex(text.substr(i + 1, 2));
            char* end = nullptr;
            const long byte = std::strtol(hex.c_str(), &end, 16);
            if (end == hex.c_str() + 2) {
                out += static_cast<char>(byte);
                i += 2;
            } else {
                out += '%';
            }
        } else {
            out += text[i];
        }
    }
    return out;
}

BrowserLoop* g_loop = nullptr; // the browser calls back into plain functions; one loop per page

void RunFrame() {
    g_loop->Frame();
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (event->hidden) {
        emscripten_pause_main_loop();
        if (g_loop->Shown)
            g_loop->Shown(true);
    } else {
        if (g_loop->Shown)
            g_loop->Shown(false);
        emscripten_resume_main_loop();
    }
    return EM_FALSE;
}

// Desktop browsers' reloads and closes; on phones the page is hidden first, which Shown covers.
const char* OnLeave(int, const void*, void*) {
    if (g_loop->Leaving)
        g_loop->Leaving();
    return nullptr; // no "leave this page?" question
}

} // namespace

void RunBrowserLoop(BrowserLoop loop) {
    g_loop = new BrowserLoop(std::move(loop)); // lives as long as the page
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    emscripten_set_beforeunload_callback(nullptr, OnLeave);
    emscripten_set_main_loop(RunFrame, 0, EM_TRUE);
    std::abort(); // not reached: the main loop never returns
}

std::map<std::string, std::string> PageOptions() {
    char* raw = sb_page_query();
    const std::string query(raw);
    std::free(raw);
    std::map<std::string, std::string> options;
    std::size_t start = 0;
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos)
            end = query.size();
        const std::string_view part(query.data() + start, end - start);
        if (!part.empty()) {
            const std::size_t eq = part.find('=');
            options[Decode(part.substr(0, eq))] =
                eq == std::string_view::npos ? "" : Decode(part.substr(eq + 1));
        }
        start = end + 1;
    }
    return options;
}

void PostToPage(std::string_view reportLine) {
    const std::string line(reportLine);
    sb_page_call("onReport", line.c_str());
}

void TellPageReady() {
    sb_page_call("onGameReady", nullptr);
}

void TellPageBootStep(double done, const char* next) {
    sb_page_boot_step(done, next);
}

void TellPageNoGraphics() {
    sb_page_call("onNoGraphics", nullptr);
}

void TellPageError(const std::string& text) {
    sb_page_call("onGameError", text.c_str());
}

} // namespace platform
