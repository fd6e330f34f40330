#pragma once
// Implemented: records every haptic request, in order, for tests and bots to inspect.
// Missing: nothing is felt; there is no device.
#include "platform/haptics/haptics.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace platform {

// One request: a pulse of a pattern, or (IsVibrate) the plain vibration.
struct HapticRequest {
    bool IsVibrate = false;
    HapticKind Kind = HapticKind::LightImpact; // meaningless when IsVibrate

    static HapticRequest Pattern(HapticKind kind) { return {false, kind}; }
    static HapticRequest Vibration() { return {true, HapticKind::LightImpact}; }
    // The report's name for it: "light", "success", "failure" or "vibrate".
    std::string_view ReportName() const { return IsVibrate ? VIBRATE_REPORT_NAME : HapticReportName(Kind); }
    bool operator==(const HapticRequest& other) const {
        return IsVibrate == other.IsVibrate && (IsVibrate || Kind == other.Kind);
    }
};

class RecordingHaptics final : public IHaptics {
public:
    void Play(HapticKind kind) override;
    void Vibrate() override;

    const std::vector<HapticRequest>& Requests() const { return _requests; }
    std::size_t Count(HapticKind kind) const;
    std::size_t VibrateCount() const;
    void Clear() { _requests.clear(); }

private:
    std::vector<HapticRequest> _requests;
};

} // namespace platform
