#pragma once
// Haptic feedback: a few named pulse patterns and the device's plain vibration. Whether the player
// wants vibration at all is the game's setting, checked before these are called.
namespace platform {

enum class HapticKind { LightImpact, Success, Failure };

// "light", "success", "failure": the names the event report uses.
const char* HapticReportName(HapticKind kind);
// The report name of a plain vibration.
inline constexpr const char* VIBRATE_REPORT_NAME = "vibrate";

class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual void Play(HapticKind kind) = 0; // one pulse of the named pattern
    virtual void Vibrate() = 0;             // the plain device vibration
};

// For devices with nothing to vibrate.
class NullHaptics final : public IHaptics {
public:
    void Play(HapticKind) override {}
    void Vibrate() override {}
};

} // namespace platform
