#pragma once
// CameraFraming: where the gameplay camera stands and looks, as data. The focus (the point the
// camera follows and looks at) sits `LookAhead` units ahead of the player's racer and `LookHeight`
// above it, and the camera `FollowOffset` from the focus: looking at a point ahead puts the racer
// low on the screen and shows the ground in front of it. Portrait and landscape have a shot each.
//
// Before the race the shot pulls back until the whole field fits across the screen; a wall ahead
// pulls the shot back until its top shows; after the player's finish the finish shot holds the racer low on
// the screen, under the result panel.
#include "platform/core/data_asset.h"
#include "platform/core/fields.h"

#include <glm/glm.hpp>

namespace Modules::CT {

struct CameraShot {
    glm::vec3 FollowOffset{0.0f, 4.0f, -8.0f}; // from the focus to the camera
    float LookAhead = 0.0f;
    float LookHeight = 0.0f;
    void Fields(platform::FieldVisitor& v);
};

class CameraFraming final : public platform::DataAsset {
    SB_OBJECT(CameraFraming)
public:
    void Fields(platform::FieldVisitor& v) override;

    CameraShot Portrait;
    CameraShot Landscape;
    // Before the race, over the tap-to-start screen: the racers between the title and the shop.
    CameraShot PortraitStart;
    CameraShot LandscapeStart;
    CameraShot PortraitFinish;
    CameraShot LandscapeFinish;
    float VerticalFieldOfView = 55.0f; // the render camera's, degrees
    // Before the race: the racers' spread plus this margin (each side) fits across the screen.
    float FieldMargin = 1.2f;
    // A wall whose face is nearer than this pulls the shot back (about the racer, so the racer
    // keeps its place on the screen) by this much per unit of its height, to at most
    // MaxClimbPullBack: its top stays in view and it does not fill the screen.
    float ClimbLookDistance = 14.0f;
    float ClimbPullBackPerUnit = 0.1f;
    float MaxClimbPullBack = 1.6f;
};

} // namespace Modules::CT
