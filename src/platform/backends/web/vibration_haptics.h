#pragma once
// VibrationHaptics: haptic feedback through the browser's vibration call, as short patterns.
// Where the browser has none (most desktops, some phones), nothing happens and nothing is said.
#include "platform/haptics/haptics.h"

namespace platform {

class VibrationHaptics final : public IHaptics {
public:
    void Play(HapticKind kind) override;
    void Vibrate() override;
};

} // namespace platform
