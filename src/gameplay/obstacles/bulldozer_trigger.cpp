/*
 * Both trigger callbacks end in Clear, which filters by layer before it switches off, counts and
 * plays the effect.
 */
#include "gameplay/obstacles/bulldozer_trigger.h"

#include "platform/core/fields.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"

namespace Modules::CT {

void BulldozerTrigger::Fields(platform::FieldVisitor& v) {
    v("ObstaclesLayers", ObstaclesLayers);
    v("ParticleSystem", ParticleSystem);
}

void BulldozerTrigger::Clear(platform::Collider& other) {
    platform::SceneObject& object = other.Owner();
    if (!platform::LayerMask::Contains(ObstaclesLayers, object.Layer()))
        return;
    // An inactive object gets no trigger contacts, so later Stay calls don't count it again.
    object.SetActive(false);
    ++Cleared;
    if (platform::ParticleSystem* effect = ParticleSystem.Get())
        effect->Play();
}

} // namespace Modules::CT
