#pragma once
// Opponents' thinking times and pace: the game-wide default (a data asset given to
// ArtificialIdiotSystem and PaceSystem by the game's provider) and a level's own, set by an
// AiLevelConfigTemplate (thinking times) and an AiPaceTemplate (pace) in the level.
#include "gameplay/ai/pace_rules.h"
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
        Pace.Fields(v);
    }
    float MinTimeToThink = 0.0f; // seconds
    float MaxTimeToThink = 0.0f;
    PaceRules Pace; // for levels without an AiPaceTemplate; all zero: no band, no spread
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

// A level's pace; the first one in the world overrides the default.
struct AiPace {
    PaceRules Rules;
};

class AiPaceTemplate final : public ViewHub::ViewElement {
    SB_OBJECT(AiPaceTemplate)
public:
    void Fields(platform::FieldVisitor& v) override {
        ViewElement::Fields(v);
        Rules.Fields(v);
    }
    PaceRules Rules = PaceRules::Unset(); // a field the level leaves out follows the game's default

protected:
    void OnSpawn(ecs::Entity entity, ecs::World& world) override;
};

// An opponent's place in the pace of its race, dealt by PaceSystem in the race's first frame.
struct RacerPace {
    float ThinkScale = 1.0f; // on every thinking time it draws
    float ThinkFloor = 0.0f; // below which the scale takes no thinking time
    enum class Band { Off, CatchUp, EaseOff };
    Band Acting = Band::Off; // as last reported
};

} // namespace Modules::CT
