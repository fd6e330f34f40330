#pragma once
// Puts every haptic request into the event report ("haptic" with "kind"), then passes it on, so
// tests and tools can see feedback that a headless run cannot feel.
#include "platform/haptics/haptics.h"

namespace platform {

class EventReport;

class ReportingHaptics final : public IHaptics {
public:
    // Both must outlive this object.
    ReportingHaptics(IHaptics& inner, EventReport& report) : _inner(inner), _report(report) {}

    void Play(HapticKind kind) override;
    void Vibrate() override;

private:
    IHaptics& _inner;
    EventReport& _report;
};

} // namespace platform
