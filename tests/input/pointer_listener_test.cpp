/*
 * Tests how a press on a scene object reaches the entity behind it. The listener is told its
 * entity and world through EntityInit, and a press then puts PointerDown on that entity until the
 * frame ends. The other tests press when there is no entity yet, when it has been deleted and when
 * its world has been freed, and expect no trace.
 */
#include "common/headless_engine.h"
#include "frame/ecs/ecs_startup.h"
#include "input/input_components.h"
#include "input/pointer_listener.h"
#include "input/user_input_systems.h"
#include "platform/data/asset_database.h"
#include "platform/ui/pointer_event_data.h"

#include <gtest/gtest.h>

using namespace Modules::UserInput;
using Modules::Root::ECS::EcsStartup;
using testing_support::HeadlessEngine;

namespace {

// A pressable object whose listener knows an entity of a running game loop with the input group.
struct Pressable {
    // Gives the entity a component besides PointerDown, so that removing the press does not leave
    // it empty.
    struct Marker {};
    HeadlessEngine engine;
    EcsStartup* startup = nullptr;
    UPointerListener* listener = nullptr;
    ecs::Entity entity{};

    Pressable() {
        auto& provider =
            engine->Assets().Add("providers/user_input.json", std::make_unique<UserInputSystems>());
        auto made = std::make_unique<EcsStartup>();
        // The provider is listed before the start-up is attached, because the world is used right
        // afterwards.
        made->SystemProviders() = {&provider};
        startup = &static_cast<EcsStartup&>(engine->CreateObject("ecs").Attach(std::move(made)));
        listener = &engine->CreateObject("button").AddBehaviour<UPointerListener>();
        entity = World().NewEntity();
        World().Get<Marker>(entity);
    }
    ecs::World& World() { return *startup->World(); }
    void Press() { listener->OnPointerDown(platform::PointerEventData{}); }
};

} // namespace

TEST(UPointerListener, APressMarksItsEntityUntilTheEndOfTheFrame) {
    Pressable p;
    EXPECT_NE(p.listener->PointerHandlers() & platform::POINTER_DOWN, 0u) << "it must take presses";
    p.listener->EntityInit(p.entity, p.World(), true);
    p.Press();
    EXPECT_TRUE(p.World().Has<PointerDown>(p.entity));
    p.engine.Steps(1);
    EXPECT_FALSE(p.World().Has<PointerDown>(p.entity)) << "the end-of-frame group removes it";
    EXPECT_TRUE(p.World().Has<Pressable::Marker>(p.entity)) << "the entity itself stays";
}

TEST(UPointerListener, APressWithNoLiveEntityChangesNothing) {
    Pressable p;
    p.Press(); // before its element was spawned
    EXPECT_EQ(p.World().CountOf<PointerDown>(), 0u);

    p.listener->EntityInit(p.entity, p.World(), true);
    // The listener still holds the handle of the deleted entity, so the press must notice that it
    // is dead.
    p.World().DelEntity(p.entity);
    p.Press();
    EXPECT_EQ(p.World().CountOf<PointerDown>(), 0u);
    EXPECT_EQ(p.World().AliveCount(), 0u) << "a dead entity is not brought back";
}

TEST(UPointerListener, APressAfterTheStartUpFreedItsWorldChangesNothing) {
    Pressable p;
    p.listener->EntityInit(p.entity, p.World(), true);
    p.startup->Owner().SetActive(false); // the start-up frees its world
    ASSERT_EQ(p.startup->World(), nullptr);
    p.Press(); // read a freed world before
    // Switching the object on again creates a fresh world. A press kept from the time without one,
    // or applied by the old handle, would show up here.
    p.startup->Owner().SetActive(true);
    EXPECT_EQ(p.startup->World()->CountOf<PointerDown>(), 0u) << "the new world is not the old one";
}
