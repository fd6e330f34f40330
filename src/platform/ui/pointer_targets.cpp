/*
 * Keeps each canvas and physics raycaster in the engine's target lists from enable until disable
 * or destruction, with the component's own _targets pointer doubling as its enlisted flag.
 */
#include "platform/ui/pointer_targets.h"

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/physics_raycaster.h"

namespace platform {

namespace {
template <class T> void Enlist(T& target, PointerTargets*& targets) {
    // A repeated enable must not list the target twice, since Remove erases a single entry.
    if (targets)
        return;
    targets = &target.GetEngine().UIEvents().Targets();
    targets->Add(target);
}
template <class T> void Leave(T& target, PointerTargets*& targets) {
    if (targets)
        targets->Remove(target);
    targets = nullptr;
}
} // namespace

// Destruction without a prior disable would otherwise leave a dangling pointer in the list.
Canvas::~Canvas() {
    Leave(*this, _targets);
}
void Canvas::OnEnable() {
    Enlist(*this, _targets);
}
void Canvas::OnDisable() {
    Leave(*this, _targets);
}

PhysicsRaycaster::~PhysicsRaycaster() {
    Leave(*this, _targets);
}
void PhysicsRaycaster::OnEnable() {
    Enlist(*this, _targets);
}
void PhysicsRaycaster::OnDisable() {
    Leave(*this, _targets);
}

} // namespace platform
