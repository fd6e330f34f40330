#include "common/headless_engine.h"
#include "common/temp_dir.h"
#include "game/ui/screen_ids.h"
#include "gameplay/ai/ai_config.h"
#include "gameplay/finish/confetti.h"
#include "gameplay/finish/finish_components.h"
#include "gameplay/finish/finish_system.h"
#include "gameplay/race_rules_types.h"
#include "platform/core/scene.h"
#include "platform/data/asset_database.h"

#include <gtest/gtest.h>

using namespace Modules::CT;

// The finish asks for the overlay by number, since gameplay sits below the game's own ids.
static_assert(CONFETTI_SCREEN_LAYER == static_cast<int>(UI::Layers::SecondLayer));
static_assert(CONFETTI_SCREEN_ID == static_cast<int>(UI::SecondLayerScreens::Confetti));

TEST(RaceRulesTypes, LoadFromDataFilesWithTheirFields) {
    testing_support::TempDir dir;
    dir.Write(
        "assets/ai_default.json",
        R"({"type": "AiDefaultConfig", "fields": {"MinTimeToThink": 0.25, "MaxTimeToThink": 1.5, "CatchUp": 0.1}})");
    dir.Write("scenes/level.scene.json", R"({"objects": [
      {"name": "ai", "behaviours": [{"type": "AiLevelConfigTemplate",
                                     "fields": {"MinTimeToThink": 0.5, "MaxTimeToThink": 0.75}}]},
      {"name": "pace", "behaviours": [{"type": "AiPaceTemplate", "fields": {"EaseOff": 0.4, "Spread": 0}}]},
      {"name": "finish", "position": [0, 0, 120], "behaviours": [{"type": "FinishTemplate"}]},
      {"name": "confetti", "behaviours": [{"type": "Confetti", "fields": {"ParticleSystem": {"ref": "fx"}}},
                                          {"type": "ParticleSystem", "id": "fx", "fields": {"_kind": "confetti"}}]}
    ]})");
    testing_support::HeadlessEngine engine(platform::EngineConfig{dir.Str(), {"scenes/level.scene.json"}});
    RegisterRaceRulesTypes(engine->Types());
    engine->Boot();
    platform::Scene& scene = *engine->ActiveScene();

    auto& defaults = engine->Assets().Load<AiDefaultConfig>("ai_default.json");
    EXPECT_FLOAT_EQ(defaults.MinTimeToThink, 0.25f);
    EXPECT_FLOAT_EQ(defaults.MaxTimeToThink, 1.5f);
    auto* level = scene.FindRoot("ai")->GetComponent<AiLevelConfigTemplate>();
    ASSERT_NE(level, nullptr);
    EXPECT_FLOAT_EQ(level->MinTimeToThink, 0.5f);
    EXPECT_FLOAT_EQ(level->MaxTimeToThink, 0.75f);
    EXPECT_FLOAT_EQ(defaults.Pace.CatchUp, 0.1f);
    EXPECT_FLOAT_EQ(defaults.Pace.EaseOff, 0.0f) << "a default left out is no band";
    auto* pace = scene.FindRoot("pace")->GetComponent<AiPaceTemplate>();
    ASSERT_NE(pace, nullptr);
    const PaceRules rules = pace->Rules.Or(defaults.Pace);
    EXPECT_FLOAT_EQ(rules.EaseOff, 0.4f);
    EXPECT_FLOAT_EQ(rules.Spread, 0.0f);
    EXPECT_FLOAT_EQ(rules.CatchUp, 0.1f) << "what the level leaves out follows the default";
    EXPECT_NE(scene.FindRoot("finish")->GetComponent<FinishTemplate>(), nullptr);
    auto* confetti = scene.FindRoot("confetti")->GetComponent<Confetti>();
    ASSERT_NE(confetti, nullptr);
    ASSERT_TRUE(confetti->ParticleSystem);
    EXPECT_EQ(confetti->ParticleSystem->Kind(), "confetti");
    EXPECT_EQ(engine.Log.Lines.size(), 0u);
}
