/*
 * Checks how a group of systems fills the members of the systems added to it when it is
 * initialised. Each test builds a world and one or more groups, adds systems, registers services
 * with Inject and calls Init; each system then names what it wants in its own Inject method.
 * Services are looked up by type from the system's own group outwards, while the world comes from
 * that group itself. Registration has to happen before Init, but may come after the systems were
 * added.
 */
#include "ecs/injector.h"
#include "ecs/systems.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct Clock {
    float Time = 0.0f;
};
struct Audio {};
struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {};
struct Moving {};

// Asks for one thing of each kind. Time is required, so Init throws unless some enclosing group
// has a Clock, while Sound may stay null.
class Consumer : public ecs::ISystem {
public:
    void Inject(ecs::Injector& in) override {
        in(World);
        in(Movers);
        in(Time);
        in.Optional(Sound);
    }
    ecs::World* World = nullptr;
    ecs::Filter<ecs::Inc<Moving>> Movers;
    Clock* Time = nullptr;
    Audio* Sound = nullptr;
};

TEST(Injector, FillsWorldFiltersAndServices) {
    ecs::World world;
    Clock clock;
    ecs::Systems top(world);
    Consumer& consumer = top.Add<Consumer>();
    top.Inject(&clock);
    top.Init();
    EXPECT_EQ(consumer.World, &world);
    EXPECT_EQ(consumer.Time, &clock);
    EXPECT_EQ(consumer.Sound, nullptr); // optional and absent
    ASSERT_TRUE(consumer.Movers.IsBound());
    // Get adds the component to the new entity, so the filter, already bound by Init, has to pick
    // it up and count 1.
    world.Get<Moving>(world.NewEntity());
    EXPECT_EQ(consumer.Movers.Count(), 1u);
}

TEST(Injector, ServicesReachNestedGroupsAndTheNearestRegistrationWins) {
    ecs::World world;
    ecs::World other;
    Clock outerClock;
    Clock innerClock;
    Audio audio;
    ecs::Systems top(world, "Top");
    Consumer& outer = top.Add<Consumer>();
    ecs::Systems& middle = top.Add<ecs::Systems>(world, "Middle");
    ecs::Systems& inner = middle.Add<ecs::Systems>(other, "Inner");
    Consumer& deep = inner.Add<Consumer>();
    // Sits in a group that registers nothing itself, so its Clock has to come from one level up.
    Consumer& between = middle.Add<Consumer>();
    top.Inject(&outerClock).Inject(&audio);
    inner.Inject(&innerClock);
    top.Init();

    EXPECT_EQ(outer.Time, &outerClock);
    EXPECT_EQ(between.Time, &outerClock);
    // The inner Clock hides the outer one, yet Audio still arrives from two levels up: the search
    // is made for each type separately.
    EXPECT_EQ(deep.Time, &innerClock);
    EXPECT_EQ(deep.Sound, &audio);
    EXPECT_EQ(deep.World, &other); // each group injects its own world
    EXPECT_EQ(deep.Movers.GetWorld(), &other);
}

TEST(Injector, MissingServiceThrowsNamingTheSystemAndTheType) {
    ecs::World world;
    ecs::Systems top(world);
    top.Add<Consumer>();
    try {
        top.Init();
        FAIL() << "expected a missing-service error";
    } catch (const ecs::EcsError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("(anonymous namespace)::Consumer"), std::string::npos) << message;
        EXPECT_NE(message.find("(anonymous namespace)::Clock"), std::string::npos) << message;
    }
}

TEST(Injector, ServicesAreFoundUnderExactlyTheTypeTheyWereRegisteredAs) {
    // Every request is optional, so a type that isn't found shows as a null member instead of
    // making Init throw.
    class WantsBase : public ecs::ISystem {
    public:
        void Inject(ecs::Injector& in) override {
            in.Optional(AsBase);
            in.Optional(AsDerived);
            in.Optional(AsConst);
        }
        Base* AsBase = nullptr;
        Derived* AsDerived = nullptr;
        const Clock* AsConst = nullptr;
    };
    ecs::World world;
    Derived derived;
    Clock clock;
    ecs::Systems top(world);
    WantsBase& system = top.Add<WantsBase>();
    top.Inject(&derived).Inject(&clock);
    top.Init();
    EXPECT_EQ(system.AsBase, nullptr);
    EXPECT_EQ(system.AsDerived, &derived);
    // A service registered as non-const is also found by a request for a pointer to const.
    EXPECT_EQ(system.AsConst, &clock);

    ecs::Systems second(world);
    WantsBase& again = second.Add<WantsBase>();
    // Naming Base explicitly registers the same object under Base; a deduced type would be Derived
    // again.
    second.Inject<Base>(&derived);
    second.Init();
    EXPECT_EQ(again.AsBase, &derived);
}

TEST(Injector, EverySystemIsInjectedBeforeAnyInitRuns) {
    class Early : public ecs::ISystem {
    public:
        // The consumer is created after this system, so the constructor keeps a reference to the
        // pointer variable and reads it only in Init.
        explicit Early(const Consumer*& later) : _later(later) {}
        void Init() override { SawLaterInjected = _later->Time != nullptr && _later->Movers.IsBound(); }
        bool SawLaterInjected = false;

    private:
        const Consumer*& _later;
    };
    ecs::World world;
    Clock clock;
    const Consumer* later = nullptr;
    ecs::Systems top(world);
    Early& early = top.Add<Early>(later);
    // Placed in a nested group after Early, so injection must have gone through the whole tree
    // before the first Init.
    later = &top.Add<ecs::Systems>(world).Add<Consumer>();
    top.Inject(&clock);
    top.Init();
    EXPECT_TRUE(early.SawLaterInjected);
}

TEST(Injector, RegistrationMistakesThrow) {
    ecs::World world;
    Clock clock;
    ecs::Systems top(world);
    EXPECT_THROW(top.Inject<Clock>(nullptr), ecs::EcsError);
    top.Init();
    EXPECT_THROW(top.Inject(&clock), ecs::EcsError); // too late
}

} // namespace
