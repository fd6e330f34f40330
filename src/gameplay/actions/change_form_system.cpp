/*
 * Carries out form changes while GamePlayState exists. Run picks the requests that would really
 * change something, and ChangeForm switches the form objects, then plays the effect and the haptic
 * pulse and reports the change. An actor's forms all exist throughout; changing only activates one
 * and deactivates the others.
 */
#include "gameplay/actions/change_form_system.h"

#include "economy/vibro/vibro_settings.h"
#include "gameplay/components/terrain_kind.h"
#include "platform/core/scene_object.h"
#include "views/view_hub/scene_view.h"

#include <string>

namespace Modules::CT {

namespace {

void SwapPulse(platform::Engine& engine) {
    if (VibroService::VibroSettings::VibroEnabled)
        engine.Haptics().Play(platform::HapticKind::LightImpact);
}

// Gives an empty name when the racer has no view or its object is gone, so the report is still
// posted.
std::string RacerName(ecs::World& world, ecs::Entity entity) {
    const ViewHub::SceneView* view = world.TryGet<ViewHub::SceneView>(entity);
    const platform::SceneObject* object = view ? view->SceneObject.Get() : nullptr;
    return object ? object->Name() : std::string();
}

} // namespace

void ChangeFormSystem::Run() {
    if (_gameplay.IsEmpty())
        return;
    _changeFormCalls.Each([&](ecs::Entity e, Actor& actor, const ChangeFormCall& call) {
        const TerrainType kind = call.TerrainType;
        // Asking for the form already worn does nothing, which spares the effect, the pulse and a
        // false report.
        if (FormKind(actor) != kind)
            ChangeForm(e, actor, kind);
    });
}

void ChangeFormSystem::ChangeForm(ecs::Entity entity, Actor& actor, TerrainType kind) {
    // Taken before the loop reassigns CurrentForm, so the report can tell what the racer changed
    // from.
    const TerrainType from = FormKind(actor);
    if (AFormView* current = actor.CurrentForm.Get())
        current->OnDisable();
    // Deactivating the form that was current runs its OnDisable again; the reactions allow that.
    // With no form of the kind asked for, every form goes dark and the current one stays current.
    for (const platform::Ref<AFormView>& form : actor.Forms) {
        AFormView* view = form.Get();
        if (!view)
            continue;
        // For a runner asked for Water, the Water form is activated and made current, and the
        // Running form goes dark, whatever their order in Forms.
        if (view->TerrainType == kind) {
            view->Owner().SetActive(true);
            actor.CurrentForm = form;
        } else {
            view->Owner().SetActive(false);
        }
    }
    if (platform::ParticleSystem* effect = actor.SwapFx.Get())
        effect->Play();
    SwapPulse(*_engine);
    _engine->Report().Post(FORM_CHANGED_EVENT, {{"racer", RacerName(*_world, entity)},
                                                {"from", TerrainTypeName(from)},
                                                {"to", TerrainTypeName(kind)}});
}

} // namespace Modules::CT
