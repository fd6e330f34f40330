/*
 * Checks how EcsStartup turns a list of data assets into running systems, and how it takes them
 * down again. Each Provider builds a group with one Watcher, which writes its init, frames and
 * destruction to a journal owned by the fixture. Comparing that journal with an expected list
 * shows order, time and signal lifetime at once. Attaching the startup already runs Init, so its
 * provider lists must be filled before Attach.
 */
#include "common/headless_engine.h"
#include "frame/ecs/ecs_startup.h"
#include "frame/ecs/systems_provider.h"
#include "platform/core/data_asset.h"

#include <gtest/gtest.h>

using Modules::Root::ECS::EcsStartup;
using Modules::Root::ECS::ISystemsProvider;
using Modules::Root::ECS::TimeService;
using testing_support::HeadlessEngine;

namespace {

struct Signal {};
using Journal = std::vector<std::string>;

// Notes what it sees of the frame: its name, the time, and whether a Signal exists.
class Watcher final : public ecs::ISystem {
public:
    Watcher(std::string name, Journal& journal, bool raise)
        : _name(std::move(name)), _journal(journal), _raise(raise) {}
    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_signals);
        in(_time);
    }
    void Init() override { _journal.push_back(_name + ".Init"); }
    void Run() override {
        _journal.push_back(_name + " t=" + std::to_string(_time->Time) + " dt=" +
                           std::to_string(_time->DeltaTime) + " signals=" + std::to_string(_signals.Count()));
        // Raised after the count is written, so a raising watcher does not see its own signal in
        // that frame, but a watcher running later does.
        if (_raise)
            _world->Get<Signal>(_world->NewEntity());
    }
    void Destroy() override { _journal.push_back(_name + ".Destroy"); }

private:
    std::string _name;
    Journal& _journal;
    bool _raise;
    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<Signal>> _signals;
    TimeService* _time = nullptr;
};

class Provider final : public platform::DataAsset, public ISystemsProvider {
    SB_OBJECT(Provider)
public:
    Provider(std::string name, Journal& journal, bool raise = false, bool registerSignal = false)
        : _name(std::move(name)), _journal(journal), _raise(raise), _registerSignal(registerSignal) {}
    std::unique_ptr<ecs::Systems> GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                             ecs::Systems&) override {
        // Counts the calls, which tells a rebuilt set of systems from one that was kept.
        ++Asked;
        auto group = std::make_unique<ecs::Systems>(world, _name);
        group->Add<Watcher>(_name, _journal, _raise);
        // The signal's removal goes into the shared end-of-frame group, not this provider's own
        // group. Removing it here would hide it from the providers that run later.
        if (_registerSignal)
            endFrame.OneFrame<Signal>();
        return group;
    }
    int Asked = 0;

private:
    std::string _name;
    Journal& _journal;
    bool _raise, _registerSignal;
};

class NotAProvider final : public platform::DataAsset {
    SB_OBJECT(NotAProvider)
};

struct Fixture {
    // Declared first and so destroyed last, because the providers and their watchers hold
    // references to it.
    Journal journal;
    HeadlessEngine engine;
    Provider first{"first", journal, true, true};
    Provider second{"second", journal};
    NotAProvider other;
    platform::SceneObject& object = engine->CreateObject("startup");

    EcsStartup& AddStartup() {
        auto startup = std::make_unique<EcsStartup>();
        // The asset without the provider interface sits between the two others, so skipping it
        // must not stop the walk through the list or change its order.
        startup->SystemProviders() = {&first, &other, &second};
        return static_cast<EcsStartup&>(object.Attach(std::move(startup)));
    }
};

} // namespace

TEST(EcsStartup, AsksOnlyProvidersInListOrderAndRunsThemBetweenTimeAndEndFrame) {
    Fixture f;
    EcsStartup& startup = f.AddStartup();
    EXPECT_EQ(f.journal, (Journal{"first.Init", "second.Init"}));
    ASSERT_NE(startup.Systems(), nullptr);
    const auto& top = startup.Systems()->AllSystems();
    ASSERT_EQ(top.size(), 4u) << "time system, two provider groups, EndFrame";
    EXPECT_EQ(std::string(top[1]->Name()), "first");
    EXPECT_EQ(std::string(top[2]->Name()), "second");
    EXPECT_EQ(std::string(top[3]->Name()), "EndFrame");
    EXPECT_EQ(std::string(startup.FixedUpdateSystems()->Name()), "FixedUpdateSystems");

    // Drops the Init lines, so that the comparison below covers frames only.
    f.journal.clear();
    f.engine.Steps(2);
    // A one-frame signal raised by "first" is seen by "second" in the same frame and gone by the
    // next; both systems read the same time.
    EXPECT_EQ(f.journal,
              (Journal{"first t=0.000000 dt=0.016667 signals=0", "second t=0.000000 dt=0.016667 signals=1",
                       "first t=0.016667 dt=0.016667 signals=0", "second t=0.016667 dt=0.016667 signals=1"}));
    EXPECT_EQ(startup.Time()->FixedDeltaTime, 0.02f);
}

TEST(EcsStartup, ReEnablingBuildsAFreshWorldAndDisableThenDestroyTearsDownOnce) {
    Fixture f;
    EcsStartup& startup = f.AddStartup();
    f.engine.Steps(1);
    // Puts an entity into the first world. Without it, the later count of zero would also hold for
    // a world that had been reused.
    startup.World()->Get<Signal>(startup.World()->NewEntity());

    startup.SetEnabled(false);
    EXPECT_EQ(startup.World(), nullptr);
    EXPECT_EQ(std::count(f.journal.begin(), f.journal.end(), "first.Destroy"), 1);
    startup.SetEnabled(true);
    EXPECT_EQ(f.first.Asked, 2) << "providers are asked again";
    ASSERT_NE(startup.World(), nullptr);
    EXPECT_EQ(startup.World()->AliveCount(), 0u) << "a new, empty world";

    // The second teardown comes from disabling. Destroying the object afterwards must add nothing,
    // so the count stays at 2, one for each world that was built.
    startup.SetEnabled(false);
    f.engine->Destroy(f.object);
    f.engine.Steps(1);
    EXPECT_EQ(std::count(f.journal.begin(), f.journal.end(), "first.Destroy"), 2)
        << "disable then destroy cleans up once";
}

TEST(EcsStartup, TheFixedStepLoopRunsItsProvidersOnEveryFixedStepWithTheirOneFrameComponents) {
    Fixture f;
    Provider fixed{"fixed", f.journal, true, true};
    auto startup = std::make_unique<EcsStartup>();
    startup->FixedUpdateSystemProviders() = {&fixed};
    EcsStartup& attached = static_cast<EcsStartup&>(f.object.Attach(std::move(startup)));
    EXPECT_EQ(f.journal, (Journal{"fixed.Init"}));
    f.journal.clear();
    f.engine.Steps(4); // game time 0 to 50 ms: fixed steps at 0, 20 and 40 ms
    // The four frames start at about 0, 16.7, 33.3 and 50 ms. The second reaches no new fixed
    // step, which leaves three lines for four frames.
    ASSERT_EQ(f.journal.size(), 3u);
    // The watcher raises a signal in every step after counting. A zero in the second and third
    // lines therefore means the previous step's signal was removed before the next step began.
    for (const std::string& line : f.journal)
        EXPECT_EQ(line.substr(line.find(" signals=")), " signals=0") << "the one-frame signal went each step";
    EXPECT_EQ(attached.Time()->FixedDeltaTime, 0.02f);
    // Looks at the world after the last step, where the signal just raised must be gone as well.
    ecs::Filter<ecs::Inc<Signal>> signals;
    signals.Bind(*attached.World());
    EXPECT_TRUE(signals.IsEmpty());
}
