#pragma once
// Confetti: the celebration effect inside the confetti overlay screen. When the screen is created
// it hands this element the world and its own entity, and the element registers itself there as a
// ConfettiView for ConfettiSystem to find.
#include "ecs/ecs.h"
#include "ecs/world_ref.h"
#include "platform/core/behaviour.h"
#include "platform/core/fields.h"
#include "platform/particles/particle_system.h"
#include "ui/entities/aui_entity.h"

namespace Modules::CT {

class Confetti final : public UICoreECS::AUIEntity {
    SB_OBJECT(Confetti)
public:
    void Fields(platform::FieldVisitor& v) override { v("ParticleSystem", ParticleSystem); }

    // `screen` is the entity of the screen that holds this element.
    void Init(ecs::World& world, ecs::Entity screen) override;
    // For editor-wired events; the game plays the effect through ConfettiSystem.
    void Play();

    platform::Ref<platform::ParticleSystem> ParticleSystem;

private:
    ecs::WorldRef _world; // null once the start-up has freed the world
};

// On the confetti screen's entity.
struct ConfettiView {
    platform::Ref<Confetti> View;
};

} // namespace Modules::CT
