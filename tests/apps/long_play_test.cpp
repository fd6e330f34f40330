#include "common/headless_engine.h"
#include "frame/container/app_container.h"
#include "frame/ecs/ecs_startup.h"
#include "game/game_types.h"
#include "platform/backends/headless/recording_haptics.h"
#include "platform/data/build_list.h"
#include "platform/data/template_library.h"
#include "platform/ui/event_system.h"
#include "switchback/autoplay_bot.h"

#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

namespace {

std::string ShippedData() {
    const char* dir = std::getenv("SB_DATA_DIR");
    return dir ? dir : "data";
}

std::size_t CountObjects(const platform::SceneObject& object) {
    std::size_t n = 1;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        n += CountObjects(object.Child(i));
    return n;
}

struct Census {
    std::size_t Entities = 0, Objects = 0, Templates = 0;
    bool operator==(const Census&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Census& c) {
    return out << c.Entities << " entities, " << c.Objects << " scene objects, " << c.Templates
               << " templates";
}

} // namespace

// Rounds one after another in one process, as a long session plays them: once the first rounds have
// made what a session keeps, each time a level comes up for its race the game holds as much as it
// held the last time that level came up.
TEST(LongPlay, TwoHundredRoundsLeaveNothingBehind) {
    Modules::Root::ContainerComponentModel::AppContainer::ResetInstanceForTests();
    platform::EngineConfig config;
    config.DataDir = ShippedData();
    config.BuildScenes = platform::ReadBuildList(config.DataDir);
    config.FrameStep = 1.0 / 30.0;
    testing_support::HeadlessEngine engine(config);
    Modules::CT::RegisterGameTypes(engine->Types());
    engine->SetHaptics(std::make_unique<platform::RecordingHaptics>());
    engine->GetScreen().SetSize(1080, 1920);

    int rounds = 0;
    std::string level;
    std::map<std::string, Census> seen; // by level address, at the start of its race
    bool raceStarted = false;
    const char* button = nullptr; // of the main screen shown: what a player taps there
    engine->Report().SetListener([&](std::string_view line) {
        const auto event = nlohmann::json::parse(line);
        if (event["event"] == "level_spawned")
            level = event["address"];
        else if (event["event"] == "round_decided")
            ++rounds;
        else if (event["event"] == "state_entered" && event["state"] == "GamePlayState")
            raceStarted = true;
        else if (event["event"] == "screen_shown" && event["layer"] == 0)
            button = std::array<const char*, 4>{"StartButton", nullptr, "NextButton", "RetryButton"}.at(
                event["id"].get<std::size_t>());
    });
    engine->Boot();
    switchback::AutoplayBot bot(0.0);
    platform::Input& input = engine->GetInput();
    std::optional<glm::vec2> tapped; // where the pointer went down last frame
    for (int64_t frame = 0; rounds < 200 && frame < 200 * 3000; ++frame) {
        if (tapped) {
            input.PointerUp(tapped->x, tapped->y);
            tapped.reset();
        } else if (button && frame % 8 == 0) {
            tapped = engine->UIEvents().LocateUIObject(button);
            if (tapped)
                input.PointerDown(tapped->x, tapped->y);
        }
        bot.Apply(engine.Get());
        engine->Step();
        if (!raceStarted)
            continue;
        raceStarted = false;
        const ecs::World* world = Modules::Root::ECS::FindEcsStartup(engine.Get())->World();
        Census now{world->AliveCount(), 0, engine->Templates().Count()};
        std::vector<platform::Scene*> scenes = engine->LoadedScenes();
        scenes.push_back(&engine->PersistentScene());
        for (platform::Scene* scene : scenes)
            for (platform::SceneObject* root : scene->RootObjects())
                now.Objects += CountObjects(*root);
        // The first rounds make what stays for the session (each screen once, the confetti).
        if (auto before = seen.find(level); before != seen.end() && rounds >= 4)
            ASSERT_EQ(now, before->second) << "round " << rounds << " on " << level;
        seen[level] = now;
    }
    EXPECT_EQ(rounds, 200);
    EXPECT_EQ(engine.Log.Count(platform::LogLevel::Error), 0u);
}
