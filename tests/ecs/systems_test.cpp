/*
 * Checks how a group runs its systems through Init, Run and Destroy, nested groups included. Most
 * tests add small recording or callback systems to a group, drive its phases and compare the
 * resulting log or the state of the world. Adding belongs before Init, and Run is accepted only
 * between a successful Init and Destroy. Further tests cover switching groups off, one-frame
 * component removal, a failing Init and the check for entities left without components.
 */
#include "ecs/systems.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// Writes every phase it goes through, and its release, to a log.
class Recorder : public ecs::ISystem {
public:
    Recorder(Log& log, std::string name) : _log(log), _name(std::move(name)) {}
    ~Recorder() override { _log.push_back(_name + ":released"); }
    void Init() override { _log.push_back(_name + ":init"); }
    void Run() override { _log.push_back(_name + ":run"); }
    void Destroy() override { _log.push_back(_name + ":destroy"); }
    // The pointer stays valid as long as the system does, since the name isn't changed after
    // construction.
    const char* Name() const override { return _name.c_str(); }

private:
    // Held by reference and written to even from the destructor, so the log must be declared
    // before the group that owns the recorder.
    Log& _log;
    std::string _name;
};

// Overrides nothing, so its listed name has to come from its type.
class Unnamed : public ecs::ISystem {};

struct Signal {};
struct Flash {};

// Runs a callback as its Run phase.
class Step : public ecs::ISystem {
public:
    // The callbacks in these tests capture locals by reference, so those locals must still exist
    // whenever the group runs.
    explicit Step(std::function<void()> run) : _run(std::move(run)) {}
    void Run() override { _run(); }

private:
    std::function<void()> _run;
};

TEST(Systems, PhasesRunInOrderThroughNestedGroupsAndDestroyRunsBackwards) {
    Log log;
    ecs::World world;
    {
        ecs::Systems top(world, "Top");
        top.Add<Recorder>(log, "a");
        auto nested = std::make_unique<ecs::Systems>(world, "Nested");
        nested->Add<Recorder>(log, "b");
        nested->Add<Recorder>(log, "c");
        // Hands over ownership of an already filled group, which takes its place between a and d.
        top.Add(std::move(nested));
        top.Add<Recorder>(log, "d");

        top.Init();
        top.Init(); // once only
        top.Run();
        EXPECT_EQ(log, (Log{"a:init", "b:init", "c:init", "d:init", "a:run", "b:run", "c:run", "d:run"}));
        log.clear();
        top.Destroy();
        // All Destroy calls finish before the first system is released, and both passes go
        // backwards, with the nested c and b in their group's place.
        EXPECT_EQ(log, (Log{"d:destroy", "c:destroy", "b:destroy", "a:destroy", "d:released", "c:released",
                            "b:released", "a:released"}));
        EXPECT_TRUE(top.AllSystems().empty());
        EXPECT_THROW(top.Run(), ecs::EcsError);
        log.clear();
        // Neither this second Destroy nor the group's own destructor at the end of the block may
        // log anything more.
        top.Destroy();
    }
    EXPECT_TRUE(log.empty());
}

TEST(Systems, AllSystemsListsEveryStepInOrderWithNames) {
    Log log;
    ecs::World world;
    ecs::Systems top(world, "Top");
    ecs::Systems& nested = top.Add<ecs::Systems>(world);
    top.Add<Recorder>(log, "r");
    top.OneFrame<Signal>();
    top.Add<Unnamed>();

    std::vector<std::string> names;
    for (const ecs::ISystem* system : top.AllSystems())
        names.emplace_back(system->Name());
    // The nested group was given no name and falls back to Systems; the one-frame removal is
    // listed as a step like the others.
    EXPECT_EQ(names, (std::vector<std::string>{"Systems", "r", "OneFrame<(anonymous namespace)::Signal>",
                                               "(anonymous namespace)::Unnamed"}));
    EXPECT_EQ(top.AllSystems()[0], &nested);
    EXPECT_STREQ(top.Name(), "Top");
    EXPECT_EQ(top.GroupName(), "Top");
    EXPECT_EQ(&top.GetWorld(), &world);
}

TEST(Systems, DisabledGroupsAreSkipped) {
    Log log;
    ecs::World world;
    ecs::Systems top(world, "Top");
    top.Add<Recorder>(log, "a");
    ecs::Systems& nested = top.Add<ecs::Systems>(world, "Nested");
    nested.Add<Recorder>(log, "b");
    top.Init();
    log.clear();

    nested.SetEnabled(false);
    top.Run();
    EXPECT_EQ(log, (Log{"a:run"}));
    // Switching off the outermost group skips its direct systems too, so the log stays as it was.
    top.SetEnabled(false);
    top.Run();
    EXPECT_EQ(log, (Log{"a:run"}));
    top.SetEnabled(true);
    nested.SetEnabled(true);
    EXPECT_TRUE(nested.IsEnabled());
    top.Run();
    EXPECT_EQ(log, (Log{"a:run", "a:run", "b:run"}));
}

TEST(Systems, OneFrameStepsRemoveTheirComponentAtTheirPosition) {
    ecs::World world;
    ecs::Systems top(world);
    std::vector<bool> seenSignal;
    const ecs::Entity keeper = world.NewEntity();
    world.Get<Flash>(keeper);
    ecs::Entity signal;
    top.Add<Step>([&] {
        signal = world.NewEntity();
        world.Get<Signal>(signal);
        world.Get<Signal>(keeper);
        // Both entities carry Signal now, but keeper has Flash as well and therefore outlives the
        // removal of Signal.
        world.Get<Flash>(keeper);
    });
    top.Add<Step>([&] { seenSignal.push_back(world.Has<Signal>(keeper)); });
    top.OneFrame<Signal>();
    top.Add<Step>([&] { seenSignal.push_back(world.Has<Signal>(keeper)); });
    top.OneFrame<Flash>();
    top.Init();
    top.Run();
    // The same question is asked on either side of the OneFrame step: true before it, false after
    // it, within one Run.
    EXPECT_EQ(seenSignal, (std::vector<bool>{true, false}));
    EXPECT_FALSE(world.IsAlive(signal)); // it had nothing else
    EXPECT_FALSE(world.IsAlive(keeper)); // lost Signal, then Flash
    EXPECT_EQ(world.AliveCount(), 0u);
}

TEST(Systems, MisuseThrows) {
    Log log;
    ecs::World world;
    ecs::Systems top(world, "Top");
    EXPECT_THROW(top.Add(std::unique_ptr<ecs::ISystem>()), ecs::EcsError);
    EXPECT_THROW(top.Run(), ecs::EcsError); // before Init
    top.Init();
    EXPECT_THROW(top.Add<Recorder>(log, "late"), ecs::EcsError);
}

TEST(Systems, FailedInitDestroysOnlyWhatWasInitialised) {
    // Init is private here but still reachable, because the call goes through ISystem.
    class Failing : public ecs::ISystem {
        void Init() override { throw std::runtime_error("no"); }
    };
    Log log;
    ecs::World world;
    ecs::Systems top(world);
    top.Add<Recorder>(log, "a");
    top.Add<Failing>();
    top.Add<Recorder>(log, "c");
    EXPECT_THROW(top.Init(), std::runtime_error);
    EXPECT_THROW(top.Run(), ecs::EcsError);
    top.Destroy();
    // Only a completed Init, so only a gets Destroy. The recorder c was never initialised but is
    // still released, in reverse order like the rest.
    EXPECT_EQ(log, (Log{"a:init", "a:destroy", "c:released", "a:released"}));
}

TEST(Systems, EmptyEntityCheckNamesTheSystemThatLeftEmptyEntities) {
    ecs::World world;
    ecs::Systems top(world, "Top");
    top.SetEmptyEntityCheck(true);
    ecs::Systems& nested = top.Add<ecs::Systems>(world, "Nested");
    // Captured by reference, so the same step can behave well in the first Run and leave an entity
    // empty in the second.
    bool leaveEmpty = false;
    nested.Add<Step>([&] {
        world.Get<Signal>(world.NewEntity());
        // Neither temporary nor brief counts: one is deleted outright, the other dies on losing
        // its only component.
        const ecs::Entity temporary = world.NewEntity();
        world.DelEntity(temporary);
        const ecs::Entity brief = world.NewEntity();
        world.Get<Signal>(brief);
        world.Del<Signal>(brief);
        if (leaveEmpty)
            world.NewEntity();
    });
    top.OneFrame<Signal>();
    const ecs::Entity madeOutside = world.NewEntity(); // not any system's doing
    top.Init();
    EXPECT_TRUE(nested.EmptyEntityCheck()); // follows its parent

    EXPECT_NO_THROW(top.Run());
    leaveEmpty = true;
    try {
        top.Run();
        FAIL() << "expected the check to fire";
    } catch (const ecs::EcsError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Step"), std::string::npos) << message;
        EXPECT_NE(message.find("Nested"), std::string::npos) << message;
        // The count is 1 although madeOutside is empty too, because that one existed before the
        // system ran.
        EXPECT_NE(message.find("1 new entities"), std::string::npos) << message;
    }
    EXPECT_TRUE(world.IsAlive(madeOutside));

    top.SetEmptyEntityCheck(false);
    ecs::Systems lenient(world);
    // Has to be switched off explicitly, since groups start with the check on in test builds.
    lenient.SetEmptyEntityCheck(false);
    lenient.Add<Step>([&] { world.NewEntity(); });
    lenient.Init();
    EXPECT_NO_THROW(lenient.Run());
}

TEST(Systems, EmptyEntityCheckIsOnInTestBuilds) {
    ecs::World world;
    ecs::Systems group(world);
    EXPECT_TRUE(group.EmptyEntityCheck()) << "test builds keep the check, optimised or not";
    EXPECT_EQ(group.EmptyEntityCheck(), ecs::Systems::DefaultEmptyEntityCheck());
}

} // namespace
