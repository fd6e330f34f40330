// Implemented: records every haptic request, in order, for tests and bots to inspect.
// Missing: nothing is felt; there is no device.
#include "platform/backends/headless/recording_haptics.h"

#include <algorithm>

namespace platform {

void RecordingHaptics::Play(HapticKind kind) {
    _requests.push_back(HapticRequest::Pattern(kind));
}

void RecordingHaptics::Vibrate() {
    _requests.push_back(HapticRequest::Vibration());
}

std::size_t RecordingHaptics::Count(HapticKind kind) const {
    return static_cast<std::size_t>(
        std::count(_requests.begin(), _requests.end(), HapticRequest::Pattern(kind)));
}

std::size_t RecordingHaptics::VibrateCount() const {
    return static_cast<std::size_t>(
        std::count(_requests.begin(), _requests.end(), HapticRequest::Vibration()));
}

} // namespace platform
