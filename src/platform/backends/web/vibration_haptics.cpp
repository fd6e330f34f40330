// Implemented: light impact, success and failure as vibration patterns (milliseconds on, off, on...),
// the plain vibration as one longer pulse, through navigator.vibrate where the page has it.
// Missing: intensity (the browser's call has none), the vibration of devices that offer only a
// native interface.
#include "platform/backends/web/vibration_haptics.h"

#include <emscripten/emscripten.h>

namespace platform {
namespace {

// A pattern is a comma-separated list of milliseconds; a browser that refuses (no user gesture yet)
// or has no vibration is no error.
// JavaScript, not C++:
// clang-format off
EM_JS(void, sb_vibrate, (const char* pattern), {
    try {
        if (typeof navigator !== 'undefined' && navigator.vibrate)
            navigator.vibrate(UTF8ToString(pattern).split(',').map(Number));
    } catch (e) {
    }
});
// clang-format on

const char* Pattern(HapticKind kind) {
    switch (kind) {
    case HapticKind::LightImpact:
        return "12";
    case HapticKind::Success:
        return "30,60,40";
    case HapticKind::Failure:
        return "60,50,60,50,90";
    }
    return "12";
}

} // namespace

void VibrationHaptics::Play(HapticKind kind) {
    sb_vibrate(Pattern(kind));
}

void VibrationHaptics::Vibrate() {
    sb_vibrate("400");
}

} // namespace platform
