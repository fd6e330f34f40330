/*
 * Tests the containers that live on scene objects: one for the application, one for the scene, and
 * plain ones. Activating an object makes its container find its top, run its installers, register
 * its components and inject them. The usual chain runs from a plain container to the scene's and
 * on to the application's, through static instances that are set during installation, so the order
 * in which a test makes its containers matters. A shared journal records the order of
 * installation.
 */
#include "common/headless_engine.h"
#include "frame/container/app_container.h"
#include "frame/container/injector_exception.h"
#include "frame/container/invalid_component_cast.h"
#include "frame/container/mono_container.h"
#include "frame/container/scene_container.h"
#include "platform/core/scene.h"
#include "test_services.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace ContainerTests {
namespace {

using platform::SceneObject;

// Each test gets a new engine and scene, but the two instances and the journal are static and have
// to be reset by hand.
class MonoContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppContainer::ResetInstanceForTests();
        SceneContainer::ResetInstanceForTests();
        Journal().clear();
    }

    // A container of type C on a new object, set up by `configure` before the object becomes
    // active (and the container installs), as a loaded scene would be.
    template <class C>
    C& MakeContainer(const std::string& name, const std::function<void(SceneObject&, C&)>& configure = {}) {
        SceneObject& object = _engine->CreateObject(name, &_scene);
        // Adding a behaviour to an active object would let it install at once, before its lists
        // are filled.
        object.SetActive(false);
        C& container = object.template AddBehaviour<C>();
        // The default argument is an empty function, which would throw if it were called.
        if (configure)
            configure(object, container);
        object.SetActive(true);
        return container;
    }

    // Declared before the scene reference, which is created from it.
    testing_support::HeadlessEngine _engine;
    platform::Scene& _scene = _engine->CreateScene("test");
};

TEST_F(MonoContainerTest, AppServicesReachSceneAndPlainContainers) {
    // The installer sits on the container's own object, and it is the entry in the list that gets
    // it run.
    auto& app = MakeContainer<AppContainer>("App", [](SceneObject& o, AppContainer& c) {
        c.MonoInstallers().push_back(&o.AddBehaviour<WalletsInstaller>());
    });
    // Made after the application container and before the plain one, because a container links to
    // its top when it installs.
    auto& scene = MakeContainer<SceneContainer>("SceneContext");
    auto& plain = MakeContainer<MonoContainer>("Shop");

    EXPECT_EQ(AppContainer::Instance(), &app);
    EXPECT_EQ(SceneContainer::Instance(), &scene);
    Wallets* wallets = app.Component<Wallets>();
    ASSERT_NE(wallets, nullptr);
    EXPECT_EQ(scene.Component<Wallets>(), wallets);
    // Found in two steps: from the plain container to the scene container, then to the application
    // container.
    EXPECT_EQ(plain.Component<Wallets>(), wallets);
    Vibro* vibro = nullptr;
    // Vibro is bound nowhere in the chain, so the safe lookup fails and the other one throws.
    EXPECT_FALSE(plain.SafeGetComponent(vibro));
    EXPECT_THROW(plain.Component<Vibro>(), InjectorException);

    // Only the application container's object is kept across scene loads.
    EXPECT_EQ(app.Owner().GetScene(), &_engine->PersistentScene());
    EXPECT_EQ(scene.Owner().GetScene(), &_scene);
}

// Each container binds its own object under the key SceneObject. The nearest binding wins, so a
// container lower in the chain does not see the object of the one above.
TEST_F(MonoContainerTest, EveryContainerResolvesItsOwnSceneObject) {
    auto& app = MakeContainer<AppContainer>("App");
    auto& scene = MakeContainer<SceneContainer>("SceneContext");
    auto& plain = MakeContainer<MonoContainer>("Shop");
    // The casts give the braced list a single element type, which it needs to be deduced.
    for (MonoContainer* container :
         {static_cast<MonoContainer*>(&app), static_cast<MonoContainer*>(&scene), &plain})
        EXPECT_EQ(container->Component<SceneObject>(), &container->Owner()) << container->Owner().Name();
}

TEST_F(MonoContainerTest, InstallsInstallersThenComponentsAndInjectsThem) {
    VibroInstaller vibroInstaller;
    ShopConfig config;
    MakeContainer<AppContainer>("App", [](SceneObject& o, AppContainer& c) {
        c.MonoInstallers().push_back(&o.AddBehaviour<WalletsInstaller>());
    });
    MakeContainer<SceneContainer>("SceneContext");
    ShopView* view = nullptr;
    // The lists are filled with components first and installers last, so the journal below shows
    // the container's own order and not the order of these calls.
    auto& plain = MakeContainer<MonoContainer>("Shop", [&](SceneObject& o, MonoContainer& c) {
        view = &o.AddBehaviour<ShopView>();
        c.MonoComponents().push_back(view);
        c.SOComponents().push_back(&config);
        c.SOInstallers().push_back(&vibroInstaller);
    });

    // WalletsInstaller comes from the application container, made earlier. In the plain container
    // the installer runs before both components, and the behaviour goes in before the asset.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"WalletsInstaller", "VibroInstaller", "ShopView", "ShopConfig"}));
    EXPECT_TRUE(plain.IsInstalled());
    EXPECT_EQ(plain.Component<ShopView>(), view);
    EXPECT_EQ(plain.Component<ShopConfig>(), &config);
    EXPECT_NE(plain.Component<Vibro>(), nullptr);
    // Init filled the view's marked field from the application container.
    EXPECT_EQ(view->GetWallets(), AppContainer::Instance()->Component<Wallets>());

    // Both calls come after activation has already done the work, so the journal must stay at four
    // entries.
    plain.Init();
    plain.Install();
    EXPECT_EQ(Journal().size(), 4u);
}

// Here the components are not in the container's own lists: one installer carries the behaviour
// and another the asset.
TEST_F(MonoContainerTest, InstallersListsRegisterTheirComponents) {
    ShopConfig config;
    SOInstaller soInstaller;
    soInstaller.Components().push_back(&config);
    ShopView* view = nullptr;
    auto& plain = MakeContainer<MonoContainer>("Shop", [&](SceneObject& o, MonoContainer& c) {
        auto& installer = o.AddBehaviour<MonoInstaller>();
        view = &o.AddBehaviour<ShopView>();
        installer.Behaviours().push_back(view);
        // There is no application container in this test, so the view's Wallets must come from
        // this container; otherwise injection would fail on activation.
        c.MonoInstallers().push_back(&o.AddBehaviour<WalletsInstaller>()); // what the view needs
        c.MonoInstallers().push_back(&installer);
        c.SOInstallers().push_back(&soInstaller);
    });
    EXPECT_EQ(plain.Component<ShopView>(), view);
    EXPECT_EQ(plain.Component<ShopConfig>(), &config);
}

// Where a bad entry can sit: every components list, of containers and of installers.
struct BadEntryCase {
    // The field name that the error message must contain, followed by the index of the bad entry.
    const char* List;
    // Puts one bad entry at index 0 of the list. The behaviour lists use the object passed in as
    // bad, and the asset lists use an asset captured by the test.
    std::function<void(SceneObject&, MonoContainer&, platform::Object& bad)> Place;
};

TEST_F(MonoContainerTest, AnEntryThatIsNotAComponentStopsTheInstall) {
    PlainAsset plainAsset;
    // The asset and the behaviour below share this name, so one check on the message serves all
    // cases.
    plainAsset.SetName("Loose");
    SOInstaller soInstaller;
    const BadEntryCase cases[] = {
        {"_monoComponents",
         [](SceneObject&, MonoContainer& c, platform::Object& bad) {
             // The cast recovers the behaviour type that the list stores, since the callback
             // receives the entry as a general object.
             c.MonoComponents().push_back(dynamic_cast<platform::Behaviour*>(&bad));
         }},
        {"_soComponents",
         [&](SceneObject&, MonoContainer& c, platform::Object&) {
             c.SOComponents().push_back(&plainAsset);
         }},
        {"_behaviours",
         [](SceneObject& o, MonoContainer& c, platform::Object& bad) {
             auto& installer = o.AddBehaviour<MonoInstaller>();
             installer.Behaviours().push_back(dynamic_cast<platform::Behaviour*>(&bad));
             // The installer itself is a valid entry. The error arises one level down, in the
             // installer's own list, and that list is the one the message has to name.
             c.MonoInstallers().push_back(&installer);
         }},
        {"_dataAssets",
         [&](SceneObject& o, MonoContainer& c, platform::Object&) {
             auto& installer = o.AddBehaviour<MonoInstaller>();
             installer.DataAssets().push_back(&plainAsset);
             c.MonoInstallers().push_back(&installer);
         }},
        {"_components",
         [&](SceneObject&, MonoContainer& c, platform::Object&) {
             // Assigned rather than appended, so the list holds just the bad asset and the
             // reported index is 0.
             soInstaller.Components() = {&plainAsset};
             c.SOInstallers().push_back(&soInstaller);
         }},
    };
    for (const BadEntryCase& test : cases) {
        SCOPED_TRACE(test.List);
        // A new object for each case, because a failed container is not reused. It is never
        // activated; Install is called directly so that the exception reaches the test.
        SceneObject& object = _engine->CreateObject("Shop", &_scene);
        object.SetActive(false);
        auto& container = object.AddBehaviour<MonoContainer>();
        auto& bad = object.AddBehaviour<PlainBehaviour>();
        bad.SetName("Loose");
        test.Place(object, container, bad);
        try {
            container.Install();
            // Records the failure without leaving the function, so the remaining cases still run.
            ADD_FAILURE() << "installed with a bad entry";
        } catch (const std::bad_cast& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(std::string(test.List) + "[0]"), std::string::npos) << message;
            EXPECT_NE(message.find("'Loose'"), std::string::npos) << message;
            EXPECT_NE(message.find("not an IComponent"), std::string::npos) << message;
        }
        // A container that stopped at a bad entry must not pass for an installed one.
        EXPECT_FALSE(container.IsInstalled());
    }
}

TEST_F(MonoContainerTest, AnEmptyEntryIsReportedNotFollowed) {
    SceneObject& object = _engine->CreateObject("Shop", &_scene);
    object.SetActive(false);
    auto& container = object.AddBehaviour<MonoContainer>();
    // A null entry, such as a list slot left unfilled.
    container.MonoInstallers().push_back(nullptr);
    try {
        container.Install();
        FAIL() << "installed with an empty installer entry";
    } catch (const std::logic_error& e) {
        // The message gives the list, the index and the object, which is enough to find the empty
        // slot in a scene.
        EXPECT_NE(std::string(e.what()).find("_monoInstallers[0] of the MonoContainer on 'Shop'"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(container.IsInstalled());
}

TEST_F(MonoContainerTest, AContainerThatHasNotInstalledHasNoServices) {
    SceneObject& object = _engine->CreateObject("Shop", &_scene);
    object.SetActive(false);
    auto& container = object.AddBehaviour<MonoContainer>();
    // Before installation even a lookup is an error, and it is not reported as a missing service.
    EXPECT_THROW(container.Component<Wallets>(), std::logic_error);
    // Activation installs the container, and the earlier failed lookup does not stand in its way.
    object.SetActive(true);
    EXPECT_EQ(container.Component<SceneObject>(), &object);
}

TEST_F(MonoContainerTest, InstancesReadAsMissingOnceTheirObjectsAreGone) {
    auto& first = MakeContainer<AppContainer>("App", [](SceneObject& o, AppContainer& c) {
        c.MonoInstallers().push_back(&o.AddBehaviour<WalletsInstaller>());
    });
    auto& scene = MakeContainer<SceneContainer>("SceneContext");
    auto& plain = MakeContainer<MonoContainer>("Shop");
    // Made after the scene container, which has already linked to the first application container
    // and is not linked again.
    auto& second = MakeContainer<AppContainer>("App2");
    EXPECT_EQ(AppContainer::Instance(), &second); // the last to install replaces the first

    _engine->Destroy(first.Owner());
    // The destruction is complete only after a step, so the checks follow it.
    _engine->Step();
    // The first container must not clear the instance as it goes, because that now belongs to the
    // second.
    EXPECT_EQ(AppContainer::Instance(), &second); // destroying a replaced one changes nothing
    // The scene container's top was the first application container; it is gone, not dangling.
    Wallets* wallets = nullptr;
    // The plain container still reaches the scene container, whose own top is gone, so the search
    // ends there. The second application container is not tried in its place.
    EXPECT_FALSE(plain.SafeGetComponent(wallets));

    _engine->Destroy(scene.Owner());
    _engine->Destroy(second.Owner());
    _engine->Step();
    EXPECT_EQ(AppContainer::Instance(), nullptr);
    EXPECT_EQ(SceneContainer::Instance(), nullptr);
    // Now the plain container's own top is gone as well, and it behaves as a root.
    EXPECT_THROW(plain.Component<Wallets>(), InjectorException);
    // What it bound itself is unaffected by the loss of the containers above.
    EXPECT_EQ(plain.Component<SceneObject>(), &plain.Owner());
}

TEST_F(MonoContainerTest, APlainContainerMadeBeforeTheSceneContainerIsARoot) {
    MakeContainer<AppContainer>("App", [](SceneObject& o, AppContainer& c) {
        c.MonoInstallers().push_back(&o.AddBehaviour<WalletsInstaller>());
    });
    // No scene container exists at this moment, so this one is left without a top. It does not
    // turn to the application container instead, though that one has Wallets.
    auto& early = MakeContainer<MonoContainer>("Early");
    MakeContainer<SceneContainer>("SceneContext");
    Wallets* wallets = nullptr;
    // The scene container made afterwards is not linked in later, so the order of creation decides
    // what a plain container can reach.
    EXPECT_FALSE(early.SafeGetComponent(wallets));
}

} // namespace
} // namespace ContainerTests
