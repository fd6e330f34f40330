/*
 * Maps each haptic kind to its report name; a value outside the enum falls past the switch and
 * reads "light".
 */
#include "platform/haptics/haptics.h"

namespace platform {

const char* HapticReportName(HapticKind kind) {
    switch (kind) {
    case HapticKind::LightImpact:
        return "light";
    case HapticKind::Success:
        return "success";
    case HapticKind::Failure:
        return "failure";
    }
    return "light";
}

} // namespace platform
