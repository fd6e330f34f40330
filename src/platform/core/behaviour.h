#pragma once
// Behaviour: a piece of logic on a scene object. Lifecycle, in the order the engine calls it:
// Awake (first time the object is active), OnEnable, Start (before its first frame while active),
// FixedUpdate / Update / LateUpdate every frame while active and enabled, OnDisable, OnDestroy.
#include "platform/core/object.h"
#include "platform/core/routine.h"

#include <functional>
#include <string_view>

namespace platform {

class SceneObject;
class Transform;
class Engine;
struct Collision;
class Collider;
struct PointerEventData;

enum PointerHandler : unsigned { POINTER_DOWN = 1u, POINTER_UP = 2u, POINTER_CLICK = 4u };

class Behaviour : public Object {
public:
    static constexpr const char* StaticTypeName() { return "Behaviour"; }

    SceneObject& Owner() const { return *_owner; }
    Transform& GetTransform() const;
    Engine& GetEngine() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Resumable routines owned by this behaviour; they end with it, and when its object is deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    // Calls `call` after `delaySeconds` of scaled time, unless cancelled or this behaviour is gone.
    void Invoke(std::function<void()> call, float delaySeconds);
    void CancelInvokes();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics and pointer events (delivered only while active and enabled).
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    // Which pointer events this behaviour takes (PointerHandler bits). The UI event system hands a
    // press to the nearest object, from the one hit up through its ancestors, that has a behaviour
    // taking that event.
    virtual unsigned PointerHandlers() const { return 0; }

    // A method that wired events (platform/core/wired_event.h) may call by name; false when this
    // behaviour offers none of that name.
    virtual bool CallMethod(std::string_view) { return false; }

private:
    friend class SceneObject;
    friend class Engine;
    SceneObject* _owner = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _enableDelivered = false; // OnEnable has run without a matching OnDisable
    bool _started = false;
    bool _startQueued = false;
    bool _destroyQueued = false;
};

} // namespace platform
