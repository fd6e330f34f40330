/*
 * Slides a screen between two points, one placement per frame, as a timed chain step. RunStep
 * interpolates until the time is up, and Finish sets the exact end position and hands on; Finish
 * also serves alone when no routine can run.
 */
#include "ui/switchers/move_screen_switch.h"

#include "platform/core/engine.h"

#include <algorithm>

namespace Modules::UICoreECS {

void MoveScreenSwitch::Fields(platform::FieldVisitor& v) {
    v("_hidepoint", _hidepoint);
    v("_showPoint", _showPoint);
    v("_screenTransform", _screenTransform);
    v("_transitionTime", _transitionTime);
}

platform::Routine MoveScreenSwitch::RunStep(bool showing) {
    LockChain();
    platform::Clock& clock = GetEngine().Time();
    const double start = clock.TimePrecise();
    const glm::vec3 from = PointOf(showing ? _hidepoint : _showPoint);
    for (;;) {
        const double elapsed = clock.TimePrecise() - start;
        // Tested before the division, so a zero _transitionTime leaves the loop at once and never
        // divides. With a time of 2 and 0.5 seconds elapsed, t is 0.25.
        if (!(elapsed < _transitionTime))
            break;
        const float t = std::clamp(static_cast<float>(elapsed / _transitionTime), 0.0f, 1.0f);
        Place(glm::mix(from, PointOf(showing ? _showPoint : _hidepoint), t));
        co_await platform::WaitFrame{};
    }
    UnlockChain();
    Finish(showing);
}

void MoveScreenSwitch::Finish(bool showing) {
    // The loop ends without placing the screen at t = 1, so the end point is set here.
    Place(PointOf(showing ? _showPoint : _hidepoint));
    HandOn(showing);
}

glm::vec3 MoveScreenSwitch::PointOf(const platform::Ref<platform::SceneObject>& point) const {
    if (platform::SceneObject* object = point.Get())
        return object->GetTransform().Position();
    // A point left unset keeps the screen where it is.
    platform::SceneObject* screen = _screenTransform ? _screenTransform.Get() : &Owner();
    return screen->GetTransform().Position();
}

void MoveScreenSwitch::Place(const glm::vec3& position) {
    platform::SceneObject* screen = _screenTransform ? _screenTransform.Get() : &Owner();
    screen->GetTransform().SetPosition(position);
}

} // namespace Modules::UICoreECS
