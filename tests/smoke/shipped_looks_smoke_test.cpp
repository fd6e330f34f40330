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
#include "platform/render/shape_renderer.h"
#include "shipped_data.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace fs = std::filesystem;

TEST(ShippedLooks, EveryRacerOfEveryLevelIsPaintedInAColourOfItsOwnAndCastsAShadow) {
    // The levels come from the folder, so a new one is checked without a change here. Each gets
    // its own engine, which keeps its log and objects apart from the others'.
    for (const auto& file : fs::directory_iterator(smoke::ShippedData() / "templates" / "levels")) {
        SCOPED_TRACE(file.path().filename().string());
        platform::EngineConfig config;
        config.DataDir = smoke::ShippedData().string();
        testing_support::HeadlessEngine engine(config);
        // Registered before the template is read, so that the game's own types in it are known.
        Modules::CT::RegisterGameTypes(engine->Types());
        const platform::Template& level =
            engine->Templates().Load("levels/" + file.path().filename().string());
        platform::SceneObject& placed = engine->Instantiate(level);
        const auto racers = placed.GetComponentsInChildren<Modules::CT::ActorTemplate>(true);
        ASSERT_GE(racers.size(), 2u);
        // Holds exact red, green and blue, without alpha. A set drops repeats, so four racers of
        // which two share a colour would leave three entries and fail; colours that differ even
        // slightly count as distinct.
        std::set<std::array<float, 3>> colours;
        for (const auto* racer : racers) {
            const auto* paint = racer->Owner().GetComponent<platform::ShapePaint>();
            ASSERT_NE(paint, nullptr) << racer->Owner().Name();
            const glm::vec4 c = paint->Color();
            colours.insert({c.r, c.g, c.b});
            // Without this a paint with no parts would pass, as the loop below would check
            // nothing.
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

namespace {

// Looks at the root and then only at objects with a ShapeRenderer, returning the first match or
// null. A node that merely groups others is not found this way.
platform::SceneObject* FindDeep(platform::SceneObject& root, std::string_view name) {
    if (root.Name() == name)
        return &root;
    for (auto* shape : root.GetComponentsInChildren<platform::ShapeRenderer>(true))
        if (shape->Owner().Name() == name)
            return &shape->Owner();
    return nullptr;
}

} // namespace

TEST(ShippedLooks, TheBulldozersBladeStandsOutAndThePlayersMarkerFloatsClearOfWhatItPasses) {
    platform::EngineConfig config;
    config.DataDir = smoke::ShippedData().string();
    testing_support::HeadlessEngine engine(config);
    Modules::CT::RegisterGameTypes(engine->Types());
    platform::SceneObject& racer = engine->Instantiate(engine->Templates().Load("racers/racer.json"));

    // The blade reaches past the tracks on both sides, in a colour no racer is painted in.
    platform::SceneObject* blade = FindDeep(racer, "Blade Plate");
    platform::SceneObject* track = FindDeep(racer, "Left Track");
    ASSERT_TRUE(blade && track);
    const float bladeHalf = blade->GetTransform().LossyScale().x / 2;
    // The track's outer edge, measured from x 0 with the racer standing there. A track centred at
    // x -0.6 and 0.4 wide reaches 0.8, so half the blade would have to exceed 0.9.
    const float trackOuter =
        std::abs(track->GetTransform().Position().x) + track->GetTransform().LossyScale().x / 2;
    EXPECT_GT(bladeHalf, trackOuter + 0.1f);
    const glm::vec4 bladeColor = blade->GetComponent<platform::ShapeRenderer>()->Color();
    for (const auto& file : fs::directory_iterator(smoke::ShippedData() / "templates" / "levels")) {
        // These levels pile up in one engine, so the search below is kept to the one just placed.
        platform::SceneObject& placed =
            engine->Instantiate(engine->Templates().Load("levels/" + file.path().filename().string()));
        // The distance is taken across the three channels: a difference of 0.2 in each gives about
        // 0.35 and passes, 0.1 in each gives about 0.17 and fails.
        for (const auto* paint : placed.GetComponentsInChildren<platform::ShapePaint>(true))
            EXPECT_GT(glm::length(glm::vec3(paint->Color()) - glm::vec3(bladeColor)), 0.3f)
                << file.path().filename() << ": the blade would melt into the body";
    }

    // Spinning and bobbing, the marker stays behind the racer's front (a wall it climbs, a crate
    // it pushes) and above the crates (1.2 high).
    platform::SceneObject* diamond = FindDeep(racer, "Diamond");
    ASSERT_NE(diamond, nullptr);
    const glm::vec3 centre =
        racer.FindChild("Player Marker")->GetTransform().Position() - racer.GetTransform().Position();
    const glm::vec3 size = diamond->GetTransform().LossyScale();
    // Half the diagonal, since a turned box reaches furthest at its corner. A 0.6 by 0.6 diamond
    // gives 0.42 + 0.1 = 0.52, so its centre must lie more than 0.52 behind the racer's position
    // and higher than 1.5 + 0.52 = 2.02.
    const float reach = glm::length(glm::vec2(size.x, size.y)) / 2 + 0.1f; // turned 45°, plus the bob
    EXPECT_LT(centre.z + reach, 0.0f) << "the marker reaches into what is right in front";
    EXPECT_GT(centre.y - reach, 1.2f + 0.3f) << "the marker dips into the crates";
}

// The camera rides behind and above the player, looking down at it, so it passes under the finish
// line a moment after the player crossed: a banner lower than the camera would then fill the
// picture in front of the racer. The banner hangs above the camera's height.
TEST(ShippedLooks, TheFinishBannerHangsAboveTheRaceCameraSoItNeverCoversThePlayer) {
    const auto finish = smoke::ReadJson(smoke::ShippedData() / "templates/track/finish.json");
    double bannerBottom = -1.0;
    for (const auto& child : finish["root"]["children"])
        if (child["name"] == "Banner")
            bannerBottom = child["position"][1].get<double>() - child["scale"][1].get<double>() / 2;
    ASSERT_GT(bannerBottom, 0.0) << "the finish line has its banner";
    const auto scene = smoke::ReadJson(smoke::ShippedData() / "scenes/game.scene.json");
    int cameras = 0;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& o) {
        for (const auto& b : o.value("behaviours", nlohmann::json::array()))
            if (b["type"] == "VirtualCamera" && b["fields"].contains("_followOffset")) {
                ++cameras;
                const double height = b["fields"]["_followOffset"][1].get<double>();
                // With room for the camera's damping on a drop or a climb at the end of the track.
                EXPECT_GT(bannerBottom, height + 1.0) << b.value("id", "");
            }
        for (const auto& c : o.value("children", nlohmann::json::array()))
            walk(c);
    };
    for (const auto& o : scene["objects"])
        walk(o);
    EXPECT_GT(cameras, 0);
}
