/*
 * Shows swimming through one animator flag and a particle trail, both started by OnSwim and ended
 * by OnStop. OnMove is not overridden, so a moving frame would leave flag and trail as they were.
 */
#include "gameplay/actors/scooter_form_view.h"

#include "platform/core/fields.h"

namespace Modules::CT {

void ScooterFormView::Fields(platform::FieldVisitor& v) {
    AFormView::Fields(v);
    v("Animator", Animator);
    v("SwimParamName", SwimParamName);
    v("AnimationSpeedName", AnimationSpeedName);
    v("AnimationSpeed", AnimationSpeed);
    v("Trail", Trail);
}

void ScooterFormView::Start() {
    if (platform::Animator* animator = Animator.Get())
        animator->SetFloat(AnimationSpeedName, AnimationSpeed);
}

// The trail is handled apart from the animator, so either reference may be empty.
void ScooterFormView::OnStop() {
    if (platform::Animator* animator = Animator.Get())
        animator->SetBool(SwimParamName, false);
    if (platform::ParticleSystem* trail = Trail.Get())
        trail->Stop();
}

void ScooterFormView::OnSwim() {
    if (platform::Animator* animator = Animator.Get())
        animator->SetBool(SwimParamName, true);
    // Called every swimming frame: restarting a playing trail would cut it short each frame.
    if (platform::ParticleSystem* trail = Trail.Get(); trail && !trail->IsPlaying())
        trail->Play();
}

} // namespace Modules::CT
