/*
 * Tests how raw pointer events become tap and hold signals in the world. Loop feeds events to the
 * input, steps a frame and counts the signal components left afterwards. Down and up signals last
 * until the next run, while a hold keeps one entity for as long as the pointer is down. A last
 * test builds the input group directly and checks its name, its system and the steps it adds to
 * the end of the frame.
 */
#include "common/headless_engine.h"
#include "frame/ecs/ecs_startup.h"
#include "input/input_components.h"
#include "input/tap_tracker_system.h"
#include "input/user_input_systems.h"
#include "platform/data/asset_database.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Modules::UserInput;
using Modules::Root::ECS::EcsStartup;
using testing_support::HeadlessEngine;

namespace {

// The input group in a running game loop: pointer events reported before a frame take effect at
// its start, the loop runs in Update, and the signals are read after the frame.
struct Loop {
    HeadlessEngine engine;
    EcsStartup* startup = nullptr;

    Loop() {
        auto& provider =
            engine->Assets().Add("providers/user_input.json", std::make_unique<UserInputSystems>());
        provider.SetName("user_input");
        auto made = std::make_unique<EcsStartup>();
        // The provider must be listed before Attach, as the start-up builds its systems from it.
        made->SystemProviders() = {&provider};
        startup = &static_cast<EcsStartup&>(engine->CreateObject("ecs").Attach(std::move(made)));
    }
    ecs::World& World() { return *startup->World(); }

    // One frame in which the pointer does what `events` says: 'd' down, 'u' up, in that order.
    void Frame(const std::string& events = "") {
        // Any character other than 'd' counts as a release. The events are queued in order before
        // the step, so one frame can hold several.
        for (char c : events)
            c == 'd' ? engine->GetInput().PointerDown(10, 20) : engine->GetInput().PointerUp(10, 20);
        engine.Steps(1);
    }
    template <class T> std::size_t Count() { return World().CountOf<T>(); }
    template <class T> ecs::Entity Only() {
        ecs::Filter<ecs::Inc<T>> filter(World());
        // EXPECT is used because a gtest ASSERT cannot stand in a function that returns a value; a
        // wrong count is reported and the first match is still returned.
        EXPECT_EQ(filter.Count(), 1u);
        return filter.First();
    }
};

} // namespace

TEST(TapTracker, APressAndReleaseInOneFrameRaiseBothSignalsAndHoldOnlyIfStillDown) {
    struct Case {
        const char* events;
        std::size_t down, up, hold;
    };
    // The hold depends on the state after the last event: "du" ends released and has none, "dud"
    // ends pressed and has one. Its two presses still raise a single down signal.
    for (const Case c : {Case{"du", 1, 1, 0}, Case{"dud", 1, 1, 1}, Case{"d", 1, 0, 1}, Case{"", 0, 0, 0}}) {
        // A new loop for each case, since signals of one frame affect the next.
        Loop loop;
        loop.Frame(c.events);
        EXPECT_EQ(loop.Count<OnScreenTapDown>(), c.down) << c.events;
        EXPECT_EQ(loop.Count<OnScreenTapUp>(), c.up) << c.events;
        EXPECT_EQ(loop.Count<OnScreenHold>(), c.hold) << c.events;
        // Each signal sits on an entity of its own.
        EXPECT_EQ(loop.World().AliveCount(), c.down + c.up + c.hold) << c.events;
    }
}

TEST(TapTracker, HoldingForManyFramesKeepsExactlyOneHoldEntityUntilRelease) {
    Loop loop;
    loop.Frame("d");
    // The entity is remembered because a count of one would also pass if the hold were destroyed
    // and made anew in each frame.
    const ecs::Entity hold = loop.Only<OnScreenHold>();
    for (int frame = 0; frame < 30; ++frame) {
        loop.Frame();
        ASSERT_EQ(loop.Count<OnScreenHold>(), 1u) << "frame " << frame;
        ASSERT_TRUE(loop.World().Has<OnScreenHold>(hold)) << "the same entity, frame " << frame;
    }
    EXPECT_EQ(loop.Count<OnScreenTapDown>(), 0u) << "the press is signalled once, not while held";
    loop.Frame("u");
    EXPECT_EQ(loop.Count<OnScreenHold>(), 0u);
    EXPECT_FALSE(loop.World().IsAlive(hold)) << "the hold entity is destroyed on release";
    EXPECT_EQ(loop.Count<OnScreenTapUp>(), 1u);
}

TEST(TapTracker, AReleaseSignalLastsUntilTheNextRunAndASecondReleaseGetsANewOne) {
    Loop loop;
    loop.Frame("du");
    const ecs::Entity first = loop.Only<OnScreenTapUp>();
    // A frame without events is enough to clear the signal, since the clearing belongs to the run
    // and not to new input.
    loop.Frame();
    EXPECT_EQ(loop.Count<OnScreenTapUp>(), 0u);
    EXPECT_FALSE(loop.World().IsAlive(first));

    loop.Frame("du");
    const ecs::Entity second = loop.Only<OnScreenTapUp>();
    loop.Frame("du");
    // A release in the very next frame: the old signal goes and a new one takes its place.
    EXPECT_FALSE(loop.World().IsAlive(second));
    EXPECT_EQ(loop.Count<OnScreenTapUp>(), 1u);
}

TEST(TapTracker, APressInTheFrameRightAfterAnotherOnlyClearsTheFirstSignal) {
    Loop loop;
    loop.Frame("du");
    const ecs::Entity first = loop.Only<OnScreenTapDown>();
    // Presses differ from releases here. A release right after another gets a new signal, but a
    // press that finds the old down signal just removes it, so four frames of "du", "du", "du" and
    // nothing count 1, 0, 1, 0.
    loop.Frame("du");
    EXPECT_EQ(loop.Count<OnScreenTapDown>(), 0u) << "no new signal in the frame that cleared one";
    EXPECT_FALSE(loop.World().IsAlive(first));
    loop.Frame("du");
    EXPECT_EQ(loop.Count<OnScreenTapDown>(), 1u) << "with no signal left, the next press counts again";
    loop.Frame();
    EXPECT_EQ(loop.Count<OnScreenTapDown>(), 0u);
}

TEST(TapTracker, OtherComponentsOnASignalEntityOutliveTheSignal) {
    struct Note {};
    Loop loop;
    loop.Frame("du");
    const ecs::Entity down = loop.Only<OnScreenTapDown>();
    const ecs::Entity up = loop.Only<OnScreenTapUp>();
    // Note keeps the entity from being empty once the signal is taken off. The clean-up must
    // remove its own component and not delete the entity.
    loop.World().Get<Note>(down);
    loop.World().Get<Note>(up);
    loop.Frame();
    EXPECT_TRUE(loop.World().Has<Note>(down) && !loop.World().Has<OnScreenTapDown>(down));
    EXPECT_TRUE(loop.World().Has<Note>(up) && !loop.World().Has<OnScreenTapUp>(up));
}

TEST(UserInputSystems, NamesItsGroupAfterTheAssetAndClearsThePointerTagsAtTheEndOfTheFrame) {
    struct Case {
        std::string name, path, group;
    };
    // The asset's own name wins; without one the file name is used, stripped of folder and
    // extension; with neither the group name is empty.
    for (const Case& c : {Case{"input", "providers/user_input.json", "input"},
                          Case{"", "providers/user_input.json", "user_input"}, Case{"", "", ""}}) {
        ecs::World world;
        ecs::Systems endFrame{world, "EndFrame"}, top{world};
        HeadlessEngine engine;
        auto& provider = static_cast<UserInputSystems&>(
            engine->Assets().Add(c.path, std::make_unique<UserInputSystems>()));
        provider.SetName(c.name);
        // Besides returning the group, this call adds the clean-up steps to endFrame, which are
        // read below.
        const auto group = provider.GetSystems(world, endFrame, top);
        EXPECT_EQ(group->GroupName(), c.group) << "name '" << c.name << "', path '" << c.path << "'";
        // Asserted rather than expected, because the next line takes the first element.
        ASSERT_EQ(group->AllSystems().size(), 1u);
        EXPECT_NE(dynamic_cast<TapTrackerSystem*>(group->AllSystems()[0]), nullptr);

        std::vector<std::string> steps;
        for (const ecs::ISystem* step : endFrame.AllSystems())
            steps.emplace_back(step->Name());
        // Three steps, one for each pointer tag, in the order down, click, up.
        ASSERT_EQ(steps.size(), 3u);
        EXPECT_NE(steps[0].find("PointerDown"), std::string::npos) << steps[0];
        EXPECT_NE(steps[1].find("PointerClick"), std::string::npos) << steps[1];
        EXPECT_NE(steps[2].find("PointerUp"), std::string::npos) << steps[2];
    }
}
