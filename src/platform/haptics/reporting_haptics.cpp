/*
 * Each request is posted to the event report before the wrapped device gets it, so an exception
 * from the device cannot prevent the post.
 */
#include "platform/haptics/reporting_haptics.h"

#include "platform/report/event_report.h"

namespace platform {

void ReportingHaptics::Play(HapticKind kind) {
    _report.Post("haptic", {{"kind", HapticReportName(kind)}});
    _inner.Play(kind);
}

void ReportingHaptics::Vibrate() {
    _report.Post("haptic", {{"kind", VIBRATE_REPORT_NAME}});
    _inner.Vibrate();
}

} // namespace platform
