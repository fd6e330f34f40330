/*
 * Builds a world already in play, on which a test places objects and steps frames. The systems
 * work on the same world and clock that the test holds, so a test may move racers, set the time or
 * drop the state between frames. Outcomes are read back from components or from the JSON lines the
 * engine writes to a temporary directory.
 */
#pragma once
// A hand-built race end: actors as scene objects at chosen z, optional finish lines and segments,
// and the finish systems followed by the state clean-up, as the game group runs them. Time moves
// in steps of 0.25 s, exact in binary, so the two-second wait lands on a frame.
#include "common/headless_engine.h"
#include "common/temp_dir.h"
#include "economy/vibro/vibro_settings.h"
#include "flow/states/state_cleanup_system.h"
#include "flow/states/state_factory.h"
#include "frame/ecs/time_service.h"
#include "gameplay/finish/competition_tracker.h"
#include "gameplay/finish/confetti_system.h"
#include "gameplay/finish/finish_system.h"
#include "platform/backends/headless/recording_haptics.h"
#include "platform/prefs/memory_preference_store.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace race_end {

using namespace Modules::CT;
namespace states = Modules::EventGroup;

struct RaceEnd {
    // Serves both as the DeltaTime the systems see and as the amount Frame adds to Time, so the
    // two agree.
    static constexpr float STEP = 0.25f;

    // Declared before the engine and so destroyed after it: the directory outlives the report that
    // the engine keeps in it.
    testing_support::TempDir dir;
    testing_support::HeadlessEngine engine;
    // Not owned: the engine holds the recorder, so this pointer is good only as long as the engine
    // keeps it.
    platform::RecordingHaptics* haptics = nullptr;
    platform::MemoryPreferenceStore settingsStore;
    ecs::World world;
    Modules::Root::ECS::TimeService time;
    // Declared after the engine, the world and the clock, so it is destroyed before the objects it
    // refers to.
    ecs::Systems systems{world};
    FinishSystem* finish = nullptr;

    explicit RaceEnd(bool vibration = true) {
        auto recorder = std::make_unique<platform::RecordingHaptics>();
        // The raw pointer is taken before the move, which leaves recorder empty.
        haptics = recorder.get();
        engine->SetHaptics(std::move(recorder));
        std::string error;
        // Without a report the tests that read events would have nothing to check, so a failed
        // open stops the construction.
        if (!engine->Report().Open((dir.Path() / "report.jsonl").string(), &error))
            throw std::runtime_error(error);
        Modules::VibroService::VibroSettings(settingsStore).SetVibro(vibration);

        time.DeltaTime = STEP;
        systems.Inject(&time);
        systems.Inject(&engine.Get());
        // The finish comes first, so the systems after it can react to a crossing in the same
        // frame.
        finish = &systems.Add<FinishSystem>();
        systems.Add<CompetitionTracker>();
        systems.Add<ConfettiSystem>();
        systems.Add<states::StateCleanupSystem>();
        systems.OneFrame<states::StateEnter>();
        systems.Init();
        // No frame has run yet when the constructor ends, so the first Frame of a test is the
        // first frame of play.
        states::StateFactory::CreateState<states::GamePlayState>(world);
    }

    ecs::Entity Racer(const std::string& name, bool player, float z) {
        platform::SceneObject& object = engine->CreateObject(name);
        object.GetTransform().SetPosition({0.0f, 0.0f, z});
        const ecs::Entity e = world.NewEntity();
        // Get adds the component if the entity has none, which is why a bare call is enough for
        // Actor, PlayerTag and AI below.
        auto& view = world.Get<Modules::ViewHub::SceneView>(e);
        view.SceneObject = &object;
        view.Transform = object.GetTransform();
        world.Get<Actor>(e);
        if (player)
            world.Get<PlayerTag>(e);
        else
            world.Get<AI>(e);
        return e;
    }
    // Moves the scene object through the transform in its view, so the entity must have been made
    // with a SceneView, as Racer does.
    void MoveTo(ecs::Entity racer, float z) {
        world.Get<Modules::ViewHub::SceneView>(racer).Transform->SetPosition({0.0f, 0.0f, z});
    }
    ecs::Entity FinishLine(float z) {
        platform::SceneObject& object = engine->CreateObject("finish");
        object.GetTransform().SetPosition({0.0f, 0.0f, z});
        const ecs::Entity e = world.NewEntity();
        auto& view = world.Get<Modules::ViewHub::SceneView>(e);
        view.SceneObject = &object;
        view.Transform = object.GetTransform();
        world.Get<Finish>(e);
        return e;
    }
    // A segment has no scene object; its z range alone serves as the fallback for a missing line.
    ecs::Entity Segment(float startZ, float endZ) {
        const ecs::Entity e = world.NewEntity();
        Terrain& t = world.Get<Terrain>(e);
        t.TerrainType = TerrainType::Running;
        t.StartZ = startZ;
        t.EndZ = endZ;
        return e;
    }

    // One frame at the current time; the clock then moves on by STEP.
    void Frame() {
        systems.Run();
        time.Time += STEP;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }

    template <class State> std::size_t States() const { return world.CountOf<State>(); }
    bool InPlay() const { return world.CountOf<states::GamePlayState>() != 0; }
    // Gives nullptr for a racer that has not finished, which the tests use as the check itself.
    const Finished* FinishedOf(ecs::Entity racer) { return world.TryGet<Finished>(racer); }

    // The report's events of one kind, in order.
    std::vector<nlohmann::json> Reported(const std::string& event) const {
        std::vector<nlohmann::json> found;
        // Read from the start on each call, so events of earlier frames are included. If the file
        // cannot be opened, the loop does not run and the result is empty.
        std::ifstream in(dir.Path() / "report.jsonl");
        for (std::string line; std::getline(in, line);) {
            nlohmann::json j = nlohmann::json::parse(line);
            // For an object without this key the lookup adds a null, which equals no string, so
            // the line is passed over.
            if (j["event"] == event)
                found.push_back(std::move(j));
        }
        return found;
    }
};

} // namespace race_end
