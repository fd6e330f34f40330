/*
 * Covers what scene objects promise to the code built on them: the order of lifecycle calls, when
 * destruction takes effect, which components a search finds, and how transforms combine through
 * parents. Most tests build a small hierarchy, change it and step the engine, then read a journal
 * filled by probes or look at references that can turn dead. Activation calls arrive at once,
 * inside the call that causes them, while Start, Update and destruction wait for a step.
 */
#include "common/headless_engine.h"
#include "lifecycle_probe.h"
#include "platform/core/scene.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

using testing_support::HeadlessEngine;
using testing_support::LifecycleProbe;
using Journal = std::vector<std::string>;

TEST(Lifecycle, RunsAwakeEnableStartThenFramesThenDisableDestroy) {
    Journal journal; // outlives the engine, which still reports OnDestroy as it closes
    HeadlessEngine engine;
    auto& object = engine->CreateObject("probe");
    // The object is already live, so attaching the behaviour wakes and enables it before this call
    // returns; Start waits for the first step.
    auto& probe = object.AddBehaviour<LifecycleProbe>(&journal);
    probe.JournalUpdates = true;
    EXPECT_EQ(journal, (Journal{"Awake", "OnEnable"}));
    engine.Steps(2);
    EXPECT_EQ(journal, (Journal{"Awake", "OnEnable", "Start", "Update", "Update"}));
    // The destroyed object still takes part in the coming frame, which is why a third Update
    // appears before OnDisable and OnDestroy.
    engine->Destroy(object);
    EXPECT_EQ(journal.size(), 5u) << "destroy waits for the end of the frame";
    engine.Steps(1);
    EXPECT_EQ(journal, (Journal{"Awake", "OnEnable", "Start", "Update", "Update", "Update", "OnDisable",
                                "OnDestroy"}));
}

TEST(Lifecycle, InactiveObjectsGetNoCallsUntilActivated) {
    Journal journal;
    HeadlessEngine engine;
    auto& parent = engine->CreateObject("parent");
    parent.SetActive(false);
    // Built apart from the scene and then placed under an inactive parent, so neither attaching
    // the behaviour nor adding the child may wake it.
    auto child = std::make_unique<platform::SceneObject>(engine.Get(), "child");
    auto& probe = child->AddBehaviour<LifecycleProbe>(&journal);
    parent.AddChild(std::move(child));
    engine.Steps(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(probe.Updates, 0);
    parent.SetActive(true);
    EXPECT_EQ(journal, (Journal{"Awake", "OnEnable"}));
    engine.Steps(1);
    EXPECT_EQ(probe.Updates, 1);
    parent.SetActive(false);
    EXPECT_EQ(journal.back(), "OnDisable");
    engine.Steps(1);
    EXPECT_EQ(probe.Updates, 1);
}

namespace {

// Looks below its object when it wakes, as behaviours that find their parts do.
class ChildFinder final : public platform::Behaviour {
    SB_OBJECT(ChildFinder)
public:
    // The search skips inactive objects by default, so it succeeds only if the child already
    // counts as active while the parent is waking.
    void Awake() override { Found = Owner().GetComponentInChildren<LifecycleProbe>() != nullptr; }
    bool Found = false;
};

} // namespace

// Activation sets the whole hierarchy's flags before any call, parents' calls before children's.
TEST(Lifecycle, AParentWakingFindsItsActiveChildrenAndWakesFirst) {
    Journal journal;
    HeadlessEngine engine;
    auto& parent = engine->CreateObject("parent");
    parent.SetActive(false);
    auto& finder = parent.AddBehaviour<ChildFinder>();
    parent.AddBehaviour<LifecycleProbe>(&journal, "parent");
    auto child = std::make_unique<platform::SceneObject>(engine.Get(), "child");
    child->AddBehaviour<LifecycleProbe>(&journal, "child");
    parent.AddChild(std::move(child));
    parent.SetActive(true);
    EXPECT_TRUE(finder.Found);
    EXPECT_EQ(journal, (Journal{"parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST(Lifecycle, DisabledBehaviourIsAwokenButNotStartedOrUpdated) {
    Journal journal;
    HeadlessEngine engine;
    auto& object = engine->CreateObject("o");
    auto behaviour = std::make_unique<LifecycleProbe>(&journal);
    // Disabled before it is attached; otherwise attaching it to a live object would call OnEnable
    // straight away.
    behaviour->SetEnabled(false);
    auto& probe = static_cast<LifecycleProbe&>(object.Attach(std::move(behaviour)));
    engine.Steps(2);
    EXPECT_EQ(journal, (Journal{"Awake"}));
    probe.SetEnabled(true);
    // Start and the first Update happen in this same step. The Update shows in the counter alone,
    // since JournalUpdates is off.
    engine.Steps(1);
    EXPECT_EQ(journal, (Journal{"Awake", "OnEnable", "Start"}));
    EXPECT_EQ(probe.Updates, 1);
}

TEST(Destroy, ReferencesTurnDeadAtTheEndOfTheFrameForTheWholeHierarchy) {
    HeadlessEngine engine;
    auto& root = engine->CreateObject("root");
    auto& child = root.AddChild(std::make_unique<platform::SceneObject>(engine.Get(), "child"));
    platform::Ref<platform::SceneObject> rootRef(&root), childRef(&child);
    platform::Ref<LifecycleProbe> probe(&child.AddBehaviour<LifecycleProbe>());
    engine->Destroy(root);
    EXPECT_TRUE(rootRef && childRef && probe) << "still there until the frame ends";
    engine.Steps(1);
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probe);
    // Tells a reference whose object has died from one that was not set in the first place; both
    // test as false.
    EXPECT_TRUE(probe.WasSet());
    EXPECT_EQ(engine->ActiveScene()->RootCount(), 0u);
}

TEST(Destroy, ABehaviourAloneLeavesItsObject) {
    HeadlessEngine engine;
    auto& object = engine->CreateObject("o");
    auto& probe = object.AddBehaviour<LifecycleProbe>();
    platform::Ref<LifecycleProbe> ref(&probe);
    engine->Destroy(probe);
    EXPECT_EQ(object.GetComponent<LifecycleProbe>(), nullptr) << "a queued destroy is not found any more";
    engine.Steps(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(object.Behaviours().empty());
}

TEST(FindComponents, WalksChildrenAndAncestorsRespectingActiveFlags) {
    HeadlessEngine engine;
    auto& root = engine->CreateObject("root");
    auto& a = root.AddChild(std::make_unique<platform::SceneObject>(engine.Get(), "a"));
    auto& b = root.AddChild(std::make_unique<platform::SceneObject>(engine.Get(), "b"));
    auto& deep = a.AddChild(std::make_unique<platform::SceneObject>(engine.Get(), "deep"));
    auto& pa = a.AddBehaviour<LifecycleProbe>();
    auto& pb = b.AddBehaviour<LifecycleProbe>();
    // The tree is root with a and b, and deep below a. Switching a off hides its probe from the
    // default searches below, while passing true still finds it, and finds it before b's.
    a.SetActive(false);

    EXPECT_EQ(root.GetComponent<LifecycleProbe>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<LifecycleProbe>(), &pb) << "inactive 'a' is skipped";
    EXPECT_EQ(root.GetComponentInChildren<LifecycleProbe>(true), &pa);
    EXPECT_EQ(root.GetComponentsInChildren<LifecycleProbe>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<LifecycleProbe>(true).size(), 2u);
    // The search upwards meets the probe on a although a is inactive.
    EXPECT_EQ(deep.GetComponentInParent<LifecycleProbe>(), &pa);
    EXPECT_EQ(root.FindChild("b"), &b);
}

TEST(Transform, ComposesThroughParentsAndKeepsWorldPositionsOnSet) {
    HeadlessEngine engine;
    auto& parent = engine->CreateObject("parent");
    auto& child = parent.AddChild(std::make_unique<platform::SceneObject>(engine.Get(), "child"));
    // With scale 2 and offset 10 on the parent, the child's local (1, 0, 0) becomes (2, 0, 10) in
    // the world.
    parent.GetTransform().SetLocalPosition({0, 0, 10});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    child.GetTransform().SetLocalPosition({1, 0, 0});
    EXPECT_NEAR(child.GetTransform().Position().x, 2.0f, 1e-5);
    EXPECT_NEAR(child.GetTransform().Position().z, 10.0f, 1e-5);
    // Setting a world position works backwards through the parent: 4 / 2 gives the local x of 2.
    child.GetTransform().SetPosition({4, 0, 10});
    EXPECT_NEAR(child.GetTransform().LocalPosition().x, 2.0f, 1e-5);
    // Putting an object below its own child would close a loop in the hierarchy, so it is refused.
    EXPECT_THROW(parent.SetParent(&child), std::invalid_argument);
}

// World values are kept between reads: every change that moves an object (its own, an ancestor's,
// a new parent, leaving a parent) must show in it and below it, and move the change counts.
TEST(Transform, KeptWorldValuesFollowEveryChangeAboveAndBelow) {
    HeadlessEngine engine;
    auto& root = engine->CreateObject("root");
    auto& middle = root.AddChild(std::make_unique<platform::SceneObject>(engine.Get(), "middle"));
    auto& leaf = middle.AddChild(std::make_unique<platform::SceneObject>(engine.Get(), "leaf"));
    auto& other = engine->CreateObject("other");
    other.GetTransform().SetLocalPosition({100, 0, 0});
    middle.GetTransform().SetLocalPosition({0, 0, 1});
    leaf.GetTransform().SetLocalPosition({0, 0, 1});
    const platform::Transform& t = leaf.GetTransform();
    auto z = [&] {
        return t.Position().z;
    };
    // 1 + 1 from middle and leaf. Reading it here also means the first change below meets a value
    // that was already worked out.
    EXPECT_FLOAT_EQ(z(), 2.0f);

    struct Change {
        const char* What;
        std::function<void()> Do;
        glm::vec3 Expected;
    };
    // The steps build on each other, so their order matters. Root at z 10 gives 10 + 1 + 1 = 12;
    // the quarter turn swings the offset of 2 from z to x; doubling makes it 4; middle at z 2
    // makes it (2 + 1) * 2 = 6. A change of parent keeps the local values and not the world
    // position: under other the leaf is at x 100 and z 2 + 1 = 3, and without a parent at z 3.
    const std::vector<Change> changes = {
        {"root moves",
         [&] {
             root.GetTransform().SetLocalPosition({0, 0, 10});
         },
         {0, 0, 12}},
        {"root turns",
         [&] {
             root.GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
         },
         {2, 0, 10}},
        {"root grows",
         [&] {
             root.GetTransform().SetLocalScale({2, 2, 2});
         },
         {4, 0, 10}},
        {"middle moves",
         [&] {
             middle.GetTransform().SetLocalPosition({0, 0, 2});
         },
         {6, 0, 10}},
        {"middle changes parent", [&] { middle.SetParent(&other); }, {100, 0, 3}},
        {"middle leaves its parent", [&] { middle.SetParent(nullptr); }, {0, 0, 3}},
        {"leaf set in world space",
         [&] {
             leaf.GetTransform().SetPosition({5, 0, 5});
         },
         {5, 0, 5}},
    };
    for (const Change& c : changes) {
        const std::uint64_t before = t.ChangeCount();
        const std::uint64_t threadBefore = platform::Transform::ThreadChangeCount();
        c.Do();
        // Checked before the position is read, so the thread's count has to move with the change
        // itself and not with a later read.
        EXPECT_GT(platform::Transform::ThreadChangeCount(), threadBefore) << c.What;
        const glm::vec3 p = t.Position();
        EXPECT_NEAR(p.x, c.Expected.x, 1e-4) << c.What;
        EXPECT_NEAR(p.z, c.Expected.z, 1e-4) << c.What;
        EXPECT_GT(t.ChangeCount(), before) << c.What;
        // Kept values equal what composing through the parents gives.
        const glm::vec4 composed = t.Parent() ? t.Parent()->WorldMatrix() * glm::vec4(t.LocalPosition(), 1.0f)
                                              : glm::vec4(t.LocalPosition(), 1.0f);
        // An exact comparison, unlike the two above: the kept position may not drift from the
        // freshly composed one.
        EXPECT_EQ(p, glm::vec3(composed)) << c.What;
    }
    const std::uint64_t read = t.ChangeCount();
    EXPECT_EQ(t.Position(), t.Position());
    EXPECT_EQ(t.ChangeCount(), read) << "reading changes nothing";
    middle.GetTransform().SetLocalPosition({0, 0, 7});
    EXPECT_GT(t.ChangeCount(), read) << "a move above is a change below";
    leaf.GetTransform().SetLocalPosition({0, 0, 8}); // left unread
    const std::uint64_t kept = t.ChangeCount();
    // No read lies between the two moves, so the leaf's values are already out of date when this
    // one comes. Counting only the step from current to out of date would miss it.
    leaf.GetTransform().SetLocalPosition({0, 0, 9});
    EXPECT_GT(t.ChangeCount(), kept) << "a count taken after an unread change still moves with the next";
}

namespace {
// Moves its own object out of the scene while the scene wakes up, as the application container does.
class KeepAcrossLoads final : public platform::Behaviour {
    SB_OBJECT(KeepAcrossLoads)
public:
    void Awake() override { GetEngine().DontDestroyOnLoad(Owner()); }
};
} // namespace

// The first root takes itself out of the scene's list during GoLive. A plain walk by index would
// then skip the second, which slides from place 1 to place 0 while the walk goes on to 1, and
// leave it asleep.
TEST(Scenes, ARootThatLeavesWhileTheSceneWakesDoesNotHideTheNextRoot) {
    HeadlessEngine engine;
    // Made directly and not through a load, so the test decides when it goes live, after both
    // roots are in.
    platform::Scene scene(engine.Get(), "s", -1);
    auto first = std::make_unique<platform::SceneObject>(engine.Get(), "first");
    first->AddBehaviour<KeepAcrossLoads>();
    scene.AddRoot(std::move(first));
    auto& second = scene.AddRoot(std::make_unique<platform::SceneObject>(engine.Get(), "second"));
    scene.GoLive();
    EXPECT_TRUE(second.ActiveInHierarchy());
    EXPECT_NE(engine->PersistentScene().FindRoot("first"), nullptr);
}
