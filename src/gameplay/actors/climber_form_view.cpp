/*
 * Turns the actor's reactions into three animator flags and moves the body between physics and
 * direct placement. OnClimb holds the body, OnMove, OnStop and OnDisable release it, and
 * OnClimbEnd leaves it as it was, so a climber that was held stays held into the climb-up pause.
 * Without an animator the body is still switched.
 */
#include "gameplay/actors/climber_form_view.h"

#include "gameplay/actors/form_body.h"
#include "platform/core/fields.h"

namespace Modules::CT {

void ClimberFormView::Fields(platform::FieldVisitor& v) {
    AFormView::Fields(v);
    v("Animator", Animator);
    v("MoveParamName", MoveParamName);
    v("ClimbParamName", ClimbParamName);
    v("ClimbUpParamName", ClimbUpParamName);
    v("Rigidbody", Rigidbody);
    v("AnimationSpeedClimbName", AnimationSpeedClimbName);
    v("AnimationSpeedWalkName", AnimationSpeedWalkName);
    v("AnimationSpeedClimb", AnimationSpeedClimb);
    v("AnimationSpeedWalk", AnimationSpeedWalk);
}

void ClimberFormView::Start() {
    if (platform::Animator* animator = Animator.Get()) {
        animator->SetFloat(AnimationSpeedClimbName, AnimationSpeedClimb);
        animator->SetFloat(AnimationSpeedWalkName, AnimationSpeedWalk);
    }
}

void ClimberFormView::SetFlags(bool move, bool climb, bool climbUp) {
    if (platform::Animator* animator = Animator.Get()) {
        animator->SetBool(MoveParamName, move);
        animator->SetBool(ClimbParamName, climb);
        animator->SetBool(ClimbUpParamName, climbUp);
    }
}

void ClimberFormView::OnMove() {
    SetFlags(true, false, false);
    GiveBodyBack(Rigidbody);
}

void ClimberFormView::OnStop() {
    SetFlags(false, false, false);
    GiveBodyBack(Rigidbody);
}

// Does not touch the climb-up flag, which OnMove, OnStop and OnDisable clear.
void ClimberFormView::OnClimb() {
    if (platform::Animator* animator = Animator.Get()) {
        animator->SetBool(ClimbParamName, true);
        animator->SetBool(MoveParamName, false);
    }
    HoldBody(Rigidbody);
}

void ClimberFormView::OnClimbEnd() {
    if (platform::Animator* animator = Animator.Get())
        animator->SetBool(ClimbUpParamName, true);
}

// Leaving the form in mid-climb would otherwise keep the body kinematic and without gravity. A
// repeated call finds it already released and leaves its velocity alone.
void ClimberFormView::OnDisable() {
    GiveBodyBack(Rigidbody);
    if (platform::Animator* animator = Animator.Get())
        animator->SetBool(ClimbUpParamName, false);
}

} // namespace Modules::CT
