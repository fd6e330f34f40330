/*
 * Writes the frame rate set in data into the engine's frame settings.
 */
#include "frame/app/fps_locker.h"

#include "platform/core/engine.h"
#include "platform/core/fields.h"

namespace Modules::App {

void FPSLocker::Fields(platform::FieldVisitor& v) {
    v("_targetFPS", _targetFPS);
    v("_lockInEditor", _lockInEditor);
}

void FPSLocker::Awake() {
    platform::FrameSettings& frame = GetEngine().Frame();
    frame.VSyncCount = 0;
    frame.TargetFrameRate = _targetFPS;
    // The settings belong to the engine, so they stay after this behaviour is gone.
    GetEngine().Destroy(*this);
}

} // namespace Modules::App
