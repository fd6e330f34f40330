// Implemented: the first pointer release, touch end, click or key press on the page starts the
// game's audio from inside that event (the events browsers count as the player's consent); later
// gestures resume an audio context that the browser suspended. Module.audioState() tells the page
// and its tests how the audio stands: "waiting" for the first gesture, then the audio context's
// state ("running", "suspended"), or "none" where the browser gave no audio.
// Missing: nothing more is said when the browser refuses audio; the game plays on silently.
#include "platform/backends/web/audio_unlock.h"

#include <emscripten/emscripten.h>
#include <memory>

extern "C" EMSCRIPTEN_KEEPALIVE void switchback_audio_gesture(void* start) {
    const std::unique_ptr<std::function<void()>> owned(static_cast<std::function<void()>*>(start));
    (*owned)();
}

namespace platform {
namespace {

// JavaScript, not C++. Capturing listeners on the window see the gesture before the game's own
// input handlers, which may stop it from going further.
// clang-format off
EM_JS(void, sb_listen_for_gesture, (void* start), {
    var waiting = true;
    function context() {
        return typeof AL !== 'undefined' && AL.currentCtx ? AL.currentCtx.audioCtx : null;
    }
    Module['audioState'] = function() {
        if (waiting) return 'waiting';
        var ctx = context();
        return ctx ? ctx.state : 'none';
    };
    function onGesture() {
        if (waiting) {
            waiting = false;
            Module['_switchback_audio_gesture'](start);
        }
        var ctx = context();
        if (ctx && ctx.state === 'suspended')
            ctx.resume().catch(function() {});
    }
    ['pointerup', 'touchend', 'click', 'keydown'].forEach(function(name) {
        window.addEventListener(name, onGesture, true);
    });
});
// clang-format on

} // namespace

void StartAudioOnFirstGesture(std::function<void()> start) {
    sb_listen_for_gesture(new std::function<void()>(std::move(start)));
}

} // namespace platform
