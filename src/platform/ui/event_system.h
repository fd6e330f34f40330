#pragma once
// UIEventSystem: turns the frame's pointer events into pointer events on scene objects. A press goes
// to the topmost ray-cast target under the pointer: the graphics of canvases with an enabled
// GraphicRaycaster first (highest sort order, then the one drawn last), then, when no graphic is
// hit, the colliders seen by enabled PhysicsRaycasters (nearest hit). From the object hit, the
// event climbs to the nearest object with a behaviour taking it (Behaviour::PointerHandlers).
// On release, the object that took the press gets OnPointerUp, and OnPointerClick when the release
// lands on the same click target. The engine runs it at the pointer-events stage of each frame.
//
// Canvases are walked, and equal sort orders broken, in scene order: the persistent scene first,
// then the loaded scenes in load order, depth first. A canvas inside another is a canvas of its
// own (its sort order, its raycaster). Physics presses ignore trigger colliders and see the layers
// of the raycaster's event mask. An object that is gone, or whose destroy is queued, between the
// press and the release gets nothing; a press with no release before the next press ends unclicked.
#include "platform/core/object.h"
#include "platform/input/input.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/pointer_targets.h"

#include <glm/glm.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

class Engine;
class SceneObject;

struct PointerHit {
    SceneObject* Object = nullptr; // the graphic's or collider's object
    bool FromUI = false;           // a graphic (else a collider)
};

class UIEventSystem {
public:
    explicit UIEventSystem(Engine& engine) : _engine(engine) {}

    // Handles one frame's pointer events, in order.
    void Process(const std::vector<PointerEvent>& events);
    // What a press at this point (pixels from the top left) would hit; nothing when no target is there.
    PointerHit Raycast(const glm::vec2& topLeftPixels) const;
    // The centre, in pixels from the top left, of the first active object of that name (depth
    // first through the loaded scenes, scene order) that has a RectTransform; for scripted taps.
    std::optional<glm::vec2> LocateUIObject(std::string_view name) const;
    // The enabled canvases and physics raycasters, so a press costs the same however many other
    // objects the scenes hold.
    PointerTargets& Targets() { return _targets; }
    const PointerTargets& Targets() const { return _targets; }

private:
    void Press(const glm::vec2& at);
    void Release(const glm::vec2& at, bool mayClick);
    PointerEventData EventData() const;

    Engine& _engine;
    PointerTargets _targets;
    // The objects that took the current press: the one given OnPointerDown/Up, and the click target.
    Ref<SceneObject> _pressTarget;
    Ref<SceneObject> _clickTarget;
    glm::vec2 _pressPosition{0.0f};
    glm::vec2 _position{0.0f}; // the pointer's latest position, moves included
    bool _pressing = false;
};

} // namespace platform
