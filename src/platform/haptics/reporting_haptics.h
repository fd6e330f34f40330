#pragma once
// Puts every haptic request into the event report ("haptic" with "kind"), then passes it on, so
// tests and tools can see feedback that a headless run cannot feel.
#include "platform/haptics/haptics.h"

#include <memory>

namespace platform {

class EventReport;

class ReportingHaptics final : public IHaptics {
public:
    // Both must outlive this object.
    ReportingHaptics(IHaptics& inner, EventReport& report) : _inner(inner), _report(report) {}
    // Owns the device it passes requests on to; `report` must outlive this object.
    ReportingHaptics(std::unique_ptr<IHaptics> inner, EventReport& report)
        : _owned(std::move(inner)), _inner(*_owned), _report(report) {}

    void Play(HapticKind kind) override;
    void Vibrate() override;

private:
    std::unique_ptr<IHaptics> _owned; // empty when the device belongs to the caller
    IHaptics& _inner;
    EventReport& _report;
};

} // namespace platform
