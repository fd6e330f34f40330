#pragma once
// CameraFocus: on the entity of the scene object that the gameplay cameras follow and look at in
// place of the player's racer.
namespace Modules::CT {

struct CameraFocus {
    bool Inited = false; // the registered cameras have been pointed at this focus
};

} // namespace Modules::CT
