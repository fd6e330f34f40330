/*
 * Gives the tests of the race core a way to build a track and racers in a few lines and to step
 * them frame by frame. A test adds its systems, lays segments, spawns racers and then calls
 * Frame(), between calls putting tags or requests on the racer's entity by hand. RaceWorld owns
 * the engine, the ECS world and the system group, while a Racer is a bundle of plain pointers into
 * that engine's scene, for reading results and calling forms directly. Systems have to be added
 * before the first Frame(), because the group is initialised once, there.
 */
#pragma once
// A hand-built race for the race core's tests: a headless engine, a world (in play unless asked
// otherwise), segments as plain Terrain components and racers spawned by ActorTemplate from a root
// object with one child per form. Systems go into `Group`, which is given the clock and the
// engine; `Frame()` runs it once and then drops the frame's one-frame components, as the game's
// end-of-frame group does.
#include "common/headless_engine.h"
#include "common/temp_dir.h"
#include "flow/states/game_states.h"
#include "frame/ecs/time_service.h"
#include "gameplay/actors/actor_template.h"
#include "gameplay/actors/climber_form_view.h"
#include "gameplay/actors/glider_form_view.h"
#include "gameplay/actors/ride_form_view.h"
#include "gameplay/actors/scooter_form_view.h"
#include "gameplay/components/actor.h"
#include "gameplay/components/form_change.h"
#include "gameplay/components/terrain.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/layers.h"
#include "platform/physics/rigidbody.h"
#include "views/view_hub/scene_view.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace race_test {

using namespace Modules::CT;

// A layer index, not a mask; AddRacer turns it into the mask with the bit 1 << 8.
constexpr int OBSTACLE_LAYER = 8;

// Owns none of what it points to, so it can be copied freely but must not be used after its
// RaceWorld is gone.
struct Racer {
    ecs::Entity Entity;
    platform::SceneObject* Root = nullptr;
    platform::Animator* Animator = nullptr;
    platform::Rigidbody* Body = nullptr;
    platform::ParticleSystem* SwapFx = nullptr;
    BikeFormView* Bike = nullptr;
    ScooterFormView* Scooter = nullptr;
    ClimberFormView* Climber = nullptr;
    GliderFormView* Glider = nullptr;
    BulldozerFormView* Bulldozer = nullptr;
    platform::SceneObject* SensorOrigin = nullptr;
    platform::SceneObject* SensorEnd = nullptr;

    // Maps a terrain to the form that rides it, with the same pairs that AddRacer uses. Other
    // kinds give null, so callers that use the result directly have to pass one of these five.
    AFormView* FormOf(TerrainType kind) const {
        switch (kind) {
        case TerrainType::Running:
            return Bike;
        case TerrainType::Water:
            return Scooter;
        case TerrainType::Climb:
            return Climber;
        case TerrainType::Fly:
            return Glider;
        case TerrainType::Obstacles:
            return Bulldozer;
        default:
            return nullptr;
        }
    }
    // Reads the animator shared by all five forms, so the flag of a hidden form can be read too.
    bool Flag(const std::string& name) const { return Animator->GetBool(name); }
};

// Records the pulses asked for.
class RecordingHaptics final : public platform::IHaptics {
public:
    void Play(platform::HapticKind kind) override { Pulses.push_back(kind); }
    void Vibrate() override { ++Vibrations; }
    std::vector<platform::HapticKind> Pulses;
    int Vibrations = 0;
};

class RaceWorld {
public:
    // The engine and the clock are handed to the group before any system is added, so they are in
    // place when Init() runs.
    explicit RaceWorld(bool playing = true) {
        // The engine takes ownership here, and the raw pointer stays in Haptics so that tests can
        // read the recorded pulses.
        Engine->SetHaptics(std::unique_ptr<platform::IHaptics>(Haptics));
        Group.Inject<Modules::Root::ECS::TimeService>(&Time);
        Group.Inject<platform::Engine>(&Engine.Get());
        if (playing)
            Play();
    }

    // Play is an entity that carries both state components. It is returned so that a test can end
    // play by removing it.
    ecs::Entity Play() {
        const ecs::Entity state = World.NewEntity();
        World.Get<Modules::EventGroup::GameState>(state);
        World.Get<Modules::EventGroup::GamePlayState>(state);
        return state;
    }

    // A segment from startZ to endZ (extra areas included) and from minX to maxX.
    ecs::Entity Segment(TerrainType kind, float startZ, float endZ, float minX = -4.0f, float maxX = 4.0f) {
        const ecs::Entity e = World.NewEntity();
        // Get adds the component to the new entity and returns a reference to it, which is then
        // filled in.
        Terrain& t = World.Get<Terrain>(e);
        t.MinX = minX;
        t.MaxX = maxX;
        t.StartZ = startZ;
        t.EndZ = endZ;
        t.TerrainType = kind;
        return e;
    }
    // A wall or gap with its points, as TerrainTemplate would give them.
    ecs::Entity Segment(TerrainType kind, float startZ, float endZ, const glm::vec3& finalPoint,
                        const glm::vec3& finalUpPoint = glm::vec3(0.0f)) {
        // Uses the overload above with its default width, from -4 to 4.
        const ecs::Entity e = Segment(kind, startZ, endZ);
        Terrain& t = World.Get<Terrain>(e);
        // The points are separate scene objects, because the terrain refers to transforms and not
        // to plain positions.
        t.FinalPoint = Point("final", finalPoint).GetTransform();
        t.FinalUpPoint = Point("final up", finalUpPoint).GetTransform();
        return e;
    }

    // Makes a new object on each call, even for a name already used.
    platform::SceneObject& Point(const std::string& name, const glm::vec3& position) {
        platform::SceneObject& o = Engine->CreateObject(name);
        o.GetTransform().SetPosition(position);
        return o;
    }

    // A racer with all five forms, `first` shown; its sensor reaches 2 units ahead of its centre
    // at a height of 0.5, with radius 0.3, against OBSTACLE_LAYER.
    Racer AddRacer(const std::string& name, TerrainType first, const glm::vec3& position,
                   bool player = true) {
        Racer r;
        r.Root = &Engine->CreateObject(name);
        r.Root->GetTransform().SetPosition(position);
        r.Animator = &r.Root->AddBehaviour<platform::Animator>();
        r.Body = &r.Root->AddBehaviour<platform::Rigidbody>();
        r.SwapFx = &Child(*r.Root, "swap fx").AddBehaviour<platform::ParticleSystem>();
        r.SensorOrigin = &Child(*r.Root, "sensor origin", {0.0f, 0.5f, 0.0f});
        r.SensorEnd = &Child(*r.Root, "sensor end", {0.0f, 0.5f, 2.0f});
        r.Bike = &Ride<BikeFormView>(r, "Bike", TerrainType::Running, "bike");
        r.Scooter = &Form<ScooterFormView>(r, "Scooter", TerrainType::Water);
        r.Scooter->SwimParamName = "scooter_swim";
        r.Scooter->AnimationSpeedName = "scooter_speed";
        // The trail hangs under the scooter's own object, so it is switched on and off together
        // with that form.
        r.Scooter->Trail = &Child(r.Scooter->Owner(), "trail").AddBehaviour<platform::ParticleSystem>();
        r.Climber = &Form<ClimberFormView>(r, "Climber", TerrainType::Climb);
        r.Climber->MoveParamName = "climber_move";
        r.Climber->ClimbParamName = "climber_climb";
        r.Climber->ClimbUpParamName = "climber_up";
        r.Climber->AnimationSpeedClimbName = "climber_climb_speed";
        r.Climber->AnimationSpeedWalkName = "climber_walk_speed";
        // Climber and glider share the racer's one body. That is why a form has to release it when
        // it is switched off.
        r.Climber->Rigidbody = r.Body;
        r.Glider = &Form<GliderFormView>(r, "Glider", TerrainType::Fly);
        r.Glider->MoveParamName = "glider_move";
        r.Glider->FlyParamName = "glider_fly";
        r.Glider->AnimationSpeedFlyName = "glider_fly_speed";
        r.Glider->AnimationSpeedWalkName = "glider_walk_speed";
        r.Glider->Rigidbody = r.Body;
        r.Bulldozer = &Ride<BulldozerFormView>(r, "Bulldozer", TerrainType::Obstacles, "bulldozer");
        // Leaves exactly one form active, the one for `first`. This comes before the spawn, which
        // leaves the active states as they are.
        for (TerrainType kind : {TerrainType::Running, TerrainType::Water, TerrainType::Climb,
                                 TerrainType::Fly, TerrainType::Obstacles})
            r.FormOf(kind)->Owner().SetActive(kind == first);

        // The template is added last, once the forms, the effect and the sensor points it refers
        // to exist.
        ActorTemplate& element = r.Root->AddBehaviour<ActorTemplate>();
        element.IsPlayer = player;
        element.Forms = {r.Bike, r.Scooter, r.Climber, r.Glider, r.Bulldozer};
        // Becomes the actor's CurrentForm, so it has to be the form shown by the loop above.
        element.FirstForms = r.FormOf(first);
        element.SwapFx = r.SwapFx;
        element.ObstaclesLayerMask = platform::LayerMask::Of(OBSTACLE_LAYER);
        element.SphereCastOrigin = r.SensorOrigin->GetTransform();
        element.SphereCastEnd = r.SensorEnd->GetTransform();
        element.SphereCastRadius = 0.3f;
        r.Entity = World.NewEntity();
        // Spawn takes this very object as the racer's view and makes no copy, so the pointers in
        // `r` stay the ones the actor uses.
        element.Spawn(r.Entity, World);
        return r;
    }

    glm::vec3 PositionOf(const Racer& r) const { return r.Root->GetTransform().Position(); }
    // Moves the root, and with it the forms and sensor points, which are its children.
    void Place(const Racer& r, const glm::vec3& p) { r.Root->GetTransform().SetPosition(p); }

    // Passes the arguments on to the system's constructor and returns the new system. Systems run
    // in the order they are added.
    template <class S, class... A> S& Add(A&&... args) { return Group.Add<S>(std::forward<A>(args)...); }

    // Runs the group once (initialising it the first time) and ends the frame.
    void Frame() {
        // Init() waits for the first frame so that a test can add systems until then.
        if (!_initialised) {
            Group.Init();
            _initialised = true;
        }
        Group.Run();
        EndFrame();
    }
    // Deletes the components that last a single frame. ClimbingUpTag is left out on purpose: it
    // carries the timer of a pause that spans several frames and is removed when the pause ends. A
    // new one-frame component has to be added here, or it would still be there in the next frame.
    void EndFrame() {
        World.DelAll<ChangeFormCall>();
        World.DelAll<MovingTag>();
        World.DelAll<SwimmingTag>();
        World.DelAll<FlyingTag>();
        World.DelAll<ClimbingTag>();
        World.DelAll<BlockFormChanging>();
        World.DelAll<BlockedByObstaclesTag>();
        World.DelAll<OnTerrainTag>();
    }

    // Report lines posted from now on, read back with ReportLines().
    void CaptureReport() { ASSERT_TRUE(Engine->Report().Open(_reportDir.Str() + "/report.jsonl", nullptr)); }
    std::vector<nlohmann::json> ReportLines(const std::string& event) {
        // Closed before reading so that all lines are in the file. Lines posted later are not
        // captured unless CaptureReport() is called again.
        Engine->Report().Close();
        std::vector<nlohmann::json> lines;
        std::ifstream in(_reportDir.Str() + "/report.jsonl");
        // Keeps the file's order. A line that is not valid JSON throws and fails the test, while
        // one without an "event" key just does not match.
        for (std::string line; std::getline(in, line);)
            if (auto j = nlohmann::json::parse(line); j["event"] == event)
                lines.push_back(std::move(j));
        return lines;
    }

    // Declared first and so destroyed last: the world and the systems go before the scene objects
    // they refer to.
    testing_support::HeadlessEngine Engine;
    RecordingHaptics* Haptics = new RecordingHaptics; // owned by the engine
    ecs::World World;
    Modules::Root::ECS::TimeService Time{0.0f, 1.0f / 60.0f, 0.02f};
    // Built on World, so it has to stay declared after it.
    ecs::Systems Group{World, "Race"};

private:
    platform::SceneObject& Child(platform::SceneObject& parent, const std::string& name,
                                 const glm::vec3& local = glm::vec3(0.0f)) {
        // The parent takes ownership. The position is set after attaching, so it is relative to
        // the parent, such as 2 units ahead of the racer for the sensor's end.
        auto& child = parent.AddChild(std::make_unique<platform::SceneObject>(Engine.Get(), name));
        child.GetTransform().SetLocalPosition(local);
        return child;
    }
    template <class V> V& Form(Racer& r, const std::string& name, TerrainType kind) {
        // Each form gets its own child object, so that it can be shown or hidden without touching
        // the others or the root.
        V& view = Child(*r.Root, name).AddBehaviour<V>();
        view.TerrainType = kind;
        view.Animator = r.Animator;
        return view;
    }
    template <class V>
    V& Ride(Racer& r, const std::string& name, TerrainType kind, const std::string& prefix) {
        // The names come from the prefix: "bike" gives "bike_move" and "bike_speed". Tests read
        // the flags under these names.
        V& view = Form<V>(r, name, kind);
        view.MoveParamName = prefix + "_move";
        view.AnimationSpeedName = prefix + "_speed";
        return view;
    }

    testing_support::TempDir _reportDir;
    bool _initialised = false;
};

} // namespace race_test
