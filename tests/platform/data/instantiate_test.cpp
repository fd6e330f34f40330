/*
 * Checks that Instantiate copies live objects, not only loaded templates. Garage builds a car
 * whose parts refer to each other and to a road outside it; the tests then copy the whole car, or
 * just its wheel, and compare addresses. A reference to something inside the copied part must lead
 * to the new counterpart, while one leading outside must keep its target. Counters in Linker show
 * when the copy wakes, and the last test covers a copy that has to fail.
 */
#include "platform/core/scene.h"
#include "platform/data/instantiate.h"
#include "template_fixture.h"

#include <gtest/gtest.h>

using template_tests::DataFolder;
using template_tests::Linker;
using template_tests::RootOf;
using template_tests::SceneReferences;
using testing_support::LifecycleProbe;

namespace {

// A car built in code: its parts point at each other and at a road outside the car.
struct Garage : DataFolder {
    // Members initialise in declaration order, so scene has to stay declared before road, which is
    // created in it.
    Garage() : scene(engine->CreateScene("garage")), road(engine->CreateObject("Road", &scene)) {
        roadProbe = &road.AddBehaviour<LifecycleProbe>();
        auto wheel = std::make_unique<platform::SceneObject>(*engine, "Wheel");
        wheel->GetTransform().SetLocalPosition({1, 2, 3});
        wheel->GetTransform().SetLocalScale({2, 2, 2});
        wheel->SetLayer(4);
        wheelLink = &wheel->AddBehaviour<Linker>();
        auto lamp = std::make_unique<platform::SceneObject>(*engine, "Lamp");
        lamp->SetActive(false);
        car = &engine->CreateObject("Car", &scene);
        car->AddChild(std::move(wheel));
        car->AddChild(std::move(lamp));
        carLink = &car->AddBehaviour<Linker>();
        carLink->Number = 42;
        carLink->Label = "red";
        carLink->Offset = {0, 0, 9};
        // Wheel was added before Lamp, so Child(0) is the wheel and Child(1) the lamp; the tests
        // rely on the same order in the copy.
        carLink->Target = &car->Child(0);
        carLink->Partner = wheelLink;
        carLink->Probe = roadProbe;
        carLink->WiringValue.Anchor = &road;
        // An inner object, an outer object, an inner behaviour and a null: the copy must keep all
        // four entries in place.
        carLink->List = {&car->Child(1), &road, wheelLink, nullptr};
        wheelLink->Partner = carLink;
        wheelLink->Target = car;
        wheelLink->SetEnabled(false);
    }
    platform::Scene& scene;
    platform::SceneObject& road;
    LifecycleProbe* roadProbe = nullptr;
    platform::SceneObject* car = nullptr;
    Linker* carLink = nullptr;
    Linker* wheelLink = nullptr;
};

} // namespace

TEST(Instantiate, CopiesALiveObjectWithInternalReferencesRemappedAndExternalOnesKept) {
    Garage g;
    platform::SceneObject& copy = g.engine->Instantiate(*g.car, &g.scene);
    ASSERT_NE(&copy, g.car);
    ASSERT_EQ(copy.ChildCount(), 2u);
    platform::SceneObject& wheel = copy.Child(0);
    platform::SceneObject& lamp = copy.Child(1);
    EXPECT_EQ(wheel.Name(), "Wheel");
    EXPECT_EQ(wheel.Layer(), 4);
    EXPECT_EQ(wheel.GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(wheel.GetTransform().LocalScale(), glm::vec3(2, 2, 2));
    EXPECT_FALSE(lamp.ActiveSelf());

    Linker& carLink = *copy.GetComponent<Linker>();
    Linker& wheelLink = *wheel.GetComponent<Linker>();
    EXPECT_EQ(carLink.Number, 42);
    EXPECT_EQ(carLink.Label, "red");
    EXPECT_EQ(carLink.Offset, glm::vec3(0, 0, 9));
    EXPECT_EQ(carLink.Target.Get(), &wheel);
    EXPECT_EQ(carLink.Partner.Get(), &wheelLink);
    EXPECT_EQ(wheelLink.Partner.Get(), &carLink);
    EXPECT_EQ(wheelLink.Target.Get(), &copy);
    EXPECT_EQ(carLink.Probe.Get(), g.roadProbe) << "outside the copied hierarchy: unchanged";
    EXPECT_EQ(carLink.WiringValue.Anchor.Get(), &g.road);
    ASSERT_EQ(carLink.List.size(), 4u);
    EXPECT_EQ(carLink.List[0].Get(), &lamp);
    EXPECT_EQ(carLink.List[1].Get(), &g.road);
    EXPECT_EQ(carLink.List[2].Get(), &wheelLink);
    EXPECT_FALSE(carLink.List[3]);
    // RootOf climbs to the topmost parent. A reference left pointing into the original would end
    // at g.car, which is neither of the two roots allowed here.
    for (const platform::Object* o : SceneReferences(copy))
        EXPECT_TRUE(RootOf(o) == &copy || RootOf(o) == &g.road) << "a reference into the original";

    EXPECT_FALSE(wheelLink.Enabled());
    // The counters are not among the fields Linker visits, so the copy is expected to start from
    // zero and show its own calls alone.
    EXPECT_EQ(carLink.Awakes, 1);
    EXPECT_EQ(carLink.Enables, 1);
    EXPECT_EQ(wheelLink.Awakes, 1) << "a disabled behaviour wakes with its object";
    EXPECT_EQ(wheelLink.Enables, 0);
    EXPECT_EQ(g.carLink->Target.Get(), &g.car->Child(0)) << "the original is untouched";
}

TEST(Instantiate, APartCopiedUnderAParentKeepsReferencesToTheRestAndWakesWithThatParent) {
    Garage g;
    platform::SceneObject& shed = g.engine->CreateObject("Shed", &g.scene);
    shed.SetActive(false);
    platform::SceneObject& wheel = g.engine->Instantiate(g.car->Child(0), nullptr, &shed);
    EXPECT_EQ(wheel.Parent(), &shed);
    // No scene was passed, so the copy takes the one its parent is in.
    EXPECT_EQ(wheel.GetScene(), &g.scene);
    EXPECT_EQ(wheel.GetTransform().LocalPosition(), glm::vec3(1, 2, 3)) << "local values are kept";
    Linker& link = *wheel.GetComponent<Linker>();
    EXPECT_EQ(link.Partner.Get(), g.carLink) << "the car is outside what was copied";
    EXPECT_EQ(link.Target.Get(), g.car);
    EXPECT_EQ(link.Awakes, 0) << "under an inactive parent nothing wakes yet";
    shed.SetActive(true);
    EXPECT_EQ(link.Awakes, 1);

    platform::Scene& other = g.engine->CreateScene("other");
    // shed lives in g.scene, so asking for another scene along with this parent is a contradiction
    // and is refused.
    EXPECT_THROW(g.engine->Instantiate(*g.car, &other, &shed), std::invalid_argument);
}

TEST(Instantiate, ABehaviourWhoseTypeIsNotRegisteredCannotBeCopied) {
    // A bare engine instead of DataFolder, whose constructor would register Linker. Adding the
    // behaviour works without registration; copying it does not.
    testing_support::HeadlessEngine engine;
    platform::SceneObject& original = engine->CreateObject("o");
    original.AddBehaviour<Linker>();
    try {
        engine->Instantiate(original);
        ADD_FAILURE() << "copied a behaviour it cannot make";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Register<Linker>"), std::string::npos) << e.what();
    }
    // The one root is the original itself; a leftover partial copy would make it two.
    EXPECT_EQ(engine->ActiveScene()->RootCount(), 1u) << "nothing half-made is left in the scene";
}
