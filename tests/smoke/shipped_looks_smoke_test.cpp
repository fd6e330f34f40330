// The shipped levels as a player sees them before the race: every racer has a look of its own
// colour, painted on every part its paint lists, and a shadow.
#include "common/headless_engine.h"
#include "game/game_types.h"
#include "gameplay/actors/actor_template.h"
#include "platform/core/engine.h"
#include "platform/data/template.h"
#include "platform/data/template_library.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/shape_paint.h"
#include "shipped_data.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace fs = std::filesystem;

TEST(ShippedLooks, EveryRacerOfEveryLevelIsPaintedInAColourOfItsOwnAndCastsAShadow) {
    for (const auto& file : fs::directory_iterator(smoke::ShippedData() / "templates" / "levels")) {
        SCOPED_TRACE(file.path().filename().string());
        platform::EngineConfig config;
        config.DataDir = smoke::ShippedData().string();
        testing_support::HeadlessEngine engine(config);
        Modules::CT::RegisterGameTypes(engine->Types());
        const platform::Template& level =
            engine->Templates().Load("levels/" + file.path().filename().string());
        platform::SceneObject& placed = engine->Instantiate(level);
        const auto racers = placed.GetComponentsInChildren<Modules::CT::ActorTemplate>(true);
        ASSERT_GE(racers.size(), 2u);
        std::set<std::array<float, 3>> colours;
        for (const auto* racer : racers) {
            const auto* paint = racer->Owner().GetComponent<platform::ShapePaint>();
            ASSERT_NE(paint, nullptr) << racer->Owner().Name();
            const glm::vec4 c = paint->Color();
            colours.insert({c.r, c.g, c.b});
            ASSERT_FALSE(paint->Parts().empty());
            for (const auto& part : paint->Parts()) {
                ASSERT_TRUE(part) << "a paint part outside the racer";
                EXPECT_EQ(part->Color(), c);
            }
            EXPECT_NE(racer->Owner().GetComponent<platform::BlobShadow>(), nullptr) << racer->Owner().Name();
        }
        EXPECT_EQ(colours.size(), racers.size()) << "two racers share a colour";
        EXPECT_TRUE(engine.Log.Lines.empty()) << engine.Log.Lines.front().Text;
    }
}
