/*
 * Drives a single moving flag, set by OnMove and cleared by OnStop; the other reactions keep their
 * empty defaults.
 */
#include "gameplay/actors/ride_form_view.h"

#include "platform/core/fields.h"

namespace Modules::CT {

void ARideFormView::Fields(platform::FieldVisitor& v) {
    AFormView::Fields(v);
    v("Animator", Animator);
    v("MoveParamName", MoveParamName);
    v("AnimationSpeedName", AnimationSpeedName);
    v("AnimationSpeed", AnimationSpeed);
}

// The speed is handed to the animator once, so changing AnimationSpeed after Start has no effect
// on it.
void ARideFormView::Start() {
    if (platform::Animator* animator = Animator.Get())
        animator->SetFloat(AnimationSpeedName, AnimationSpeed);
}

void ARideFormView::OnMove() {
    if (platform::Animator* animator = Animator.Get())
        animator->SetBool(MoveParamName, true);
}

void ARideFormView::OnStop() {
    if (platform::Animator* animator = Animator.Get())
        animator->SetBool(MoveParamName, false);
}

} // namespace Modules::CT
