/*
 * Maps walking, stopping and gliding to two animator flags and pairs each with a body state: held
 * while gliding, given to physics otherwise. The flags are written together, so move and fly are
 * not both set by these reactions.
 */
#include "gameplay/actors/glider_form_view.h"

#include "gameplay/actors/form_body.h"
#include "platform/core/fields.h"

namespace Modules::CT {

void GliderFormView::Fields(platform::FieldVisitor& v) {
    AFormView::Fields(v);
    v("Animator", Animator);
    v("MoveParamName", MoveParamName);
    v("FlyParamName", FlyParamName);
    v("Rigidbody", Rigidbody);
    v("AnimationSpeedFlyName", AnimationSpeedFlyName);
    v("AnimationSpeedWalkName", AnimationSpeedWalkName);
    v("AnimationSpeedFly", AnimationSpeedFly);
    v("AnimationSpeedWalk", AnimationSpeedWalk);
}

void GliderFormView::Start() {
    if (platform::Animator* animator = Animator.Get()) {
        animator->SetFloat(AnimationSpeedFlyName, AnimationSpeedFly);
        animator->SetFloat(AnimationSpeedWalkName, AnimationSpeedWalk);
    }
}

void GliderFormView::SetFlags(bool move, bool fly) {
    if (platform::Animator* animator = Animator.Get()) {
        animator->SetBool(MoveParamName, move);
        animator->SetBool(FlyParamName, fly);
    }
}

void GliderFormView::OnMove() {
    SetFlags(true, false);
    GiveBodyBack(Rigidbody);
}

void GliderFormView::OnStop() {
    SetFlags(false, false);
    GiveBodyBack(Rigidbody);
}

// Repeated each gliding frame, which is harmless since it sets the same flags and body state
// again.
void GliderFormView::OnFly() {
    SetFlags(false, true);
    HoldBody(Rigidbody);
}

// No OnStop is promised when the form is left in mid-glide, so the body must be released here too.
void GliderFormView::OnDisable() {
    GiveBodyBack(Rigidbody);
}

} // namespace Modules::CT
