#pragma once
// MoveScreenSwitch: slides the screen from its hide point to its show point when showing, and back
// when hiding, over _transitionTime seconds of game (scaled) time. The start is where the start
// point was when the slide began; the end point is followed as it moves. A slide stopped half-way
// leaves the screen where it was, and the next slide starts from its own start point, not from
// there. With no time the screen is placed and the chain handed on at once.
//
// The three points are scene objects (their transforms are used); with no _screenTransform the
// switcher's own object slides. UI objects move their laid-out rectangle through their transform,
// in canvas units.
#include "platform/core/scene_object.h"
#include "ui/switchers/timed_screen_switcher.h"

#include <glm/glm.hpp>

namespace Modules::UICoreECS {

class MoveScreenSwitch final : public ATimedScreenSwitcher {
    SB_OBJECT(MoveScreenSwitch)
public:
    void Fields(platform::FieldVisitor& v) override;

    void SetPoints(platform::SceneObject* hidePoint, platform::SceneObject* showPoint,
                   platform::SceneObject* screen) {
        _hidepoint = hidePoint;
        _showPoint = showPoint;
        _screenTransform = screen;
    }
    float TransitionTime() const { return _transitionTime; }
    void SetTransitionTime(float seconds) { _transitionTime = seconds; }

private:
    platform::Routine RunStep(bool showing) override;
    // Places the screen at its end point and hands on.
    void Finish(bool showing) override;
    glm::vec3 PointOf(const platform::Ref<platform::SceneObject>& point) const;
    void Place(const glm::vec3& position);

    platform::Ref<platform::SceneObject> _hidepoint;
    platform::Ref<platform::SceneObject> _showPoint;
    platform::Ref<platform::SceneObject> _screenTransform;
    float _transitionTime = 1.0f;
};

} // namespace Modules::UICoreECS
