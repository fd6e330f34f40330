#pragma once
// MoveConfig: the racers' speeds, in world units per second, and the braking past the finish,
// one asset per game. Every value comes from the asset's data; nothing here has a meaningful
// default.
#include "platform/core/data_asset.h"
#include "platform/core/fields.h"

namespace Modules::CT {

class MoveConfig final : public platform::DataAsset {
    SB_OBJECT(MoveConfig)
public:
    void Fields(platform::FieldVisitor& v) override {
        v("Runner", Runner);
        v("Swimmer", Swimmer);
        v("Climber", Climber);
        v("ClimberOnLand", ClimberOnLand);
        v("Wingsuit", Wingsuit);
        v("WingsuitOnLand", WingsuitOnLand);
        v("Bulldozer", Bulldozer);
        v("FinishBraking", FinishBraking);
    }

    float Runner = 0.0f;         // Run
    float Swimmer = 0.0f;        // Swim
    float Climber = 0.0f;        // Climb
    float ClimberOnLand = 0.0f;  // WalkClimber
    float Wingsuit = 0.0f;       // Fly
    float WingsuitOnLand = 0.0f; // WalkWingsuit
    float Bulldozer = 0.0f;      // WalkBulldozer
    float FinishBraking = 0.0f;  // units per second², how fast a racer past the finish slows down
};

} // namespace Modules::CT
