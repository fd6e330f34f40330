#include "gameplay/camera_focus/camera_framing.h"

namespace Modules::CT {

void CameraShot::Fields(platform::FieldVisitor& v) {
    v("FollowOffset", FollowOffset);
    v("LookAhead", LookAhead);
    v("LookHeight", LookHeight);
}

void CameraFraming::Fields(platform::FieldVisitor& v) {
    v("Portrait", Portrait);
    v("Landscape", Landscape);
    v("PortraitStart", PortraitStart);
    v("LandscapeStart", LandscapeStart);
    v("PortraitFinish", PortraitFinish);
    v("LandscapeFinish", LandscapeFinish);
    v("VerticalFieldOfView", VerticalFieldOfView);
    v("FieldMargin", FieldMargin);
    v("ClimbLookDistance", ClimbLookDistance);
    v("ClimbPullBackPerUnit", ClimbPullBackPerUnit);
    v("MaxClimbPullBack", MaxClimbPullBack);
}

} // namespace Modules::CT
