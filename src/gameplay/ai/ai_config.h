#pragma once
// Opponents' thinking times: the game-wide default (a data asset given to ArtificialIdiotSystem by
// the game's provider) and a level's own bounds, set by an AiLevelConfigTemplate in the level.
#include "platform/core/data_asset.h"
#include "platform/core/fields.h"
#include "views/view_hub/view_element.h"

namespace Modules::CT {

class AiDefaultConfig final : public platform::DataAsset {
    SB_OBJECT(AiDefaultConfig)
public:
    void Fields(platform::FieldVisitor& v) override {
        v("MinTimeToThink", MinTimeToThink);
        v("MaxTimeToThink", MaxTimeToThink);
    }
    float MinTimeToThink = 0.0f; // seconds
    float MaxTimeToThink = 0.0f;
};

// A level's thinking-time bounds; the first one in the world overrides the default.
struct AiLevelConfig {
    float MinTimeToThink = 0.0f;
    float MaxTimeToThink = 0.0f;
};

class AiLevelConfigTemplate final : public ViewHub::ViewElement {
    SB_OBJECT(AiLevelConfigTemplate)
public:
    void Fields(platform::FieldVisitor& v) override {
        ViewElement::Fields(v);
        v("MinTimeToThink", MinTimeToThink);
        v("MaxTimeToThink", MaxTimeToThink);
    }
    float MinTimeToThink = 0.0f;
    float MaxTimeToThink = 0.0f;

protected:
    void OnSpawn(ecs::Entity entity, ecs::World& world) override;
};

} // namespace Modules::CT
