/*
 * Tests the plain container without an engine: what a key matches, who owns a bound value, how a
 * lookup climbs to top containers, and how often set-up runs. Values are bound under a type and
 * found under exactly that type, first in the container itself and then up the chain. Component
 * throws when nothing is found, while SafeGetComponent returns false and clears its output. Init
 * installs first and then calls the registered initialisables, each stage once.
 */
#include "frame/container/container.h"
#include "frame/container/i_initializable.h"
#include "frame/container/i_installer.h"
#include "frame/container/injector_exception.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace ContainerTests::Economy {
// These types sit in a named namespace because the error texts checked below contain the full type
// name.
struct IWallets {
    virtual ~IWallets() = default;
};
struct WalletsBase {
    int Amount = 0;
};
// The interface comes first and has a virtual table, so the WalletsBase part starts at a later
// address. The test on the second base depends on this order.
struct Wallets final : IWallets, WalletsBase {};
struct Vibro {
    bool Enabled = true;
};
} // namespace ContainerTests::Economy

namespace {

using namespace Modules::Root::ContainerComponentModel;
using ContainerTests::Economy::IWallets;
using ContainerTests::Economy::Vibro;
using ContainerTests::Economy::Wallets;
using ContainerTests::Economy::WalletsBase;

// Returns the message of a failed lookup. A lookup that succeeds gives "(no error)", so a wrong
// success shows up as a readable mismatch; other exceptions pass through.
std::string LookupError(IContainer& container, const TypeKey& key) {
    try {
        container.Component(key);
    } catch (const InjectorException& e) {
        return e.what();
    }
    return "(no error)";
}

TEST(Container, RebindingAKeyReplacesItsValue) {
    Container container;
    auto first = std::make_shared<Vibro>();
    auto second = std::make_shared<Vibro>();
    container.Bind(first);
    container.Bind(second);
    EXPECT_EQ(container.Component<Vibro>(), second.get());
    Vibro* safe = nullptr;
    EXPECT_TRUE(container.SafeGetComponent(safe));
    EXPECT_EQ(safe, second.get());
    // The replaced value is no longer held.
    std::weak_ptr<Vibro> firstAlive = first;
    // Drops the test's own reference. If the container still held the first value after the
    // rebinding, the weak pointer would not expire.
    first.reset();
    EXPECT_TRUE(firstAlive.expired());
}

TEST(Container, KeysAreTheNamedTypeExactly) {
    Container container;
    auto wallets = std::make_shared<Wallets>();
    container.Bind(wallets);
    EXPECT_EQ(container.Component<Wallets>(), wallets.get());
    // Both outputs start out pointing at a real object, so the checks can see the failed lookup
    // set them to null.
    IWallets* asInterface = wallets.get();
    WalletsBase* asBase = wallets.get();
    EXPECT_FALSE(container.SafeGetComponent(asInterface));
    EXPECT_EQ(asInterface, nullptr);
    EXPECT_FALSE(container.SafeGetComponent(asBase));
    EXPECT_THROW(container.Component<IWallets>(), InjectorException);

    // Bound under an interface: found only under it, never under the run-time type.
    Container byInterface;
    // The template argument chooses the key; without it the key would be Wallets, as in the first
    // half.
    byInterface.Bind<IWallets>(wallets);
    EXPECT_EQ(byInterface.Component<IWallets>(), static_cast<IWallets*>(wallets.get()));
    EXPECT_THROW(byInterface.Component<Wallets>(), InjectorException);
}

TEST(Container, ASecondBaseIsStoredAsThatBaseAddress) {
    // WalletsBase is not the first base, so its address differs from the object's: the stored
    // pointer must be the converted one.
    Container container;
    // Lives on the stack and is bound by raw pointer, so neither the container nor the shared
    // pointer obtained below may delete it.
    Wallets wallets;
    container.Bind<WalletsBase>(&wallets);
    EXPECT_EQ(container.Component<WalletsBase>(), static_cast<WalletsBase*>(&wallets));
    std::shared_ptr<WalletsBase> shared;
    // A raw binding can be asked for as a shared pointer too, and it has to carry the same
    // converted address.
    EXPECT_TRUE(container.SafeGetComponent(shared));
    EXPECT_EQ(shared.get(), static_cast<WalletsBase*>(&wallets));
}

TEST(Container, MissingServiceOnARootContainer) {
    Container container;
    // The text names the requested type with its namespaces, whichever container the lookup ended
    // at.
    EXPECT_EQ(LookupError(container, TypeKey::Of<Wallets>()),
              "ContainerTests::Economy::Wallets is not at container");

    // The outputs begin non-null on purpose: a caller that ignores the return value must find
    // null, not an old pointer.
    Wallets stale;
    Wallets* out = &stale;
    EXPECT_FALSE(container.SafeGetComponent(out));
    EXPECT_EQ(out, nullptr);
    std::shared_ptr<Wallets> sharedOut = std::make_shared<Wallets>();
    EXPECT_FALSE(container.SafeGetComponent(sharedOut));
    EXPECT_EQ(sharedOut, nullptr);
}

TEST(Container, NullIsAValueThatStopsTheLookup) {
    Container top;
    auto vibro = std::make_shared<Vibro>();
    top.Bind(vibro);
    Container below(&top);
    // Binding null is different from not binding. The key is found here with the value null, so
    // the Vibro in the top container is not consulted and the safe lookup returns true.
    below.Bind<Vibro>(nullptr);

    EXPECT_EQ(below.Component<Vibro>(), nullptr);
    Vibro* out = vibro.get();
    EXPECT_TRUE(below.SafeGetComponent(out));
    EXPECT_EQ(out, nullptr);
}

// The chain is leaf, middle, root. Wallets is bound in root alone and is found after two steps up;
// Vibro is bound in both upper containers, and the one in middle is met first.
TEST(Container, LookupsWalkTheChainOfTopContainers) {
    Container root;
    Container middle(&root);
    Container leaf(&middle);
    auto wallets = std::make_shared<Wallets>();
    auto rootVibro = std::make_shared<Vibro>();
    auto middleVibro = std::make_shared<Vibro>();
    root.Bind(wallets);
    root.Bind(rootVibro);
    middle.Bind(middleVibro);

    EXPECT_EQ(leaf.Component<Wallets>(), wallets.get());
    EXPECT_EQ(leaf.Component<Vibro>(), middleVibro.get()); // the nearest binding wins
    Wallets* out = nullptr;
    EXPECT_TRUE(leaf.SafeGetComponent(out));
    EXPECT_EQ(out, wallets.get());
    // The end of the chain names the missing type.
    EXPECT_EQ(LookupError(leaf, TypeKey::Of<IWallets>()),
              "ContainerTests::Economy::IWallets is not at container");
    IWallets* missing = nullptr;
    EXPECT_FALSE(leaf.SafeGetComponent(missing));

    Container other;
    auto otherWallets = std::make_shared<Wallets>();
    other.Bind(otherWallets);
    // Replacing the leaf's top cuts off middle and root together, so the lookup now ends in the
    // other container.
    leaf.SetTopContainer(&other);
    EXPECT_EQ(leaf.Component<Wallets>(), otherWallets.get());
    // Without a top the leaf is a root itself, and it has no bindings of its own.
    leaf.SetTopContainer(nullptr);
    EXPECT_THROW(leaf.Component<Wallets>(), InjectorException);
}

// The top is destroyed at the end of the inner block while the leaf is still linked to it. Later
// lookups must end at the leaf and not follow the old pointer.
TEST(Container, ATopThatIsGoneReadsAsNoTop) {
    Container leaf;
    {
        Container top;
        top.Bind(std::make_shared<Vibro>());
        leaf.SetTopContainer(&top);
        EXPECT_NE(leaf.Component<Vibro>(), nullptr);
    }
    EXPECT_THROW(leaf.Component<Vibro>(), InjectorException);
    Vibro* out = nullptr;
    EXPECT_FALSE(leaf.SafeGetComponent(out));
}

// Counts live instances through a reference to the test's integer, which therefore has to outlive
// them.
struct Counted {
    explicit Counted(int& alive) : _alive(alive) { ++_alive; }
    ~Counted() { --_alive; }
    int& _alive;
};

TEST(Container, SharedBindingsOwnRawBindingsDoNot) {
    int alive = 0;
    Counted unowned(alive);
    {
        Container container;
        container.Bind(std::make_shared<Counted>(alive));
        // One is the local object and one is the shared binding, whose only owner is now the
        // container.
        EXPECT_EQ(alive, 2);
        Container second;
        second.Bind(&unowned);
        EXPECT_EQ(second.Component<Counted>(), &unowned);
    }
    EXPECT_EQ(alive, 1); // the owned one died with its container; the raw one is untouched
}

// Logs its name and then binds a new Vibro, so the log gives the order of the calls and the
// binding proves that Install took effect.
struct RecordingInstaller final : IInstaller {
    explicit RecordingInstaller(std::vector<std::string>& log, std::string name)
        : _log(log), _name(std::move(name)) {}
    void Install(IContainer& container) override {
        _log.push_back("install " + _name);
        container.Bind(std::make_shared<Vibro>());
    }
    std::vector<std::string>& _log;
    std::string _name;
};

struct RecordingInitializable final : IInitializable {
    RecordingInitializable(std::vector<std::string>& log, std::string name)
        : _log(log), _name(std::move(name)) {}
    void Init() override { _log.push_back("init " + _name); }
    std::vector<std::string>& _log;
    std::string _name;
};

TEST(Container, InitInstallsFirstAndRunsOnce) {
    std::vector<std::string> log;
    RecordingInstaller a(log, "a");
    RecordingInstaller b(log, "b");
    RecordingInitializable first(log, "first");
    RecordingInitializable second(log, "second");
    // The installers run in the order of this list, and the initialisables in the order of
    // registration.
    Container container({&a, &b});
    container.RegisterInitializable(first);
    container.RegisterInitializable(second);
    EXPECT_FALSE(container.IsInstalled());

    container.Init();
    EXPECT_TRUE(container.IsInstalled());
    EXPECT_TRUE(container.IsInitialized());
    EXPECT_NE(container.Component<Vibro>(), nullptr);
    // Neither call may repeat any work: the log must still hold four entries, two installs and two
    // inits.
    container.Init();
    container.Install();
    EXPECT_EQ(log, (std::vector<std::string>{"install a", "install b", "init first", "init second"}));
}

TEST(Container, InstallRunsItsInstallersOnce) {
    std::vector<std::string> log;
    RecordingInstaller a(log, "a");
    Container container({&a});
    container.Install();
    container.Install();
    EXPECT_EQ(log, std::vector<std::string>{"install a"});
    // Installing alone does not initialise; that remains for a later Init.
    EXPECT_FALSE(container.IsInitialized());
}

// Fails before binding anything, with an exception type that is not one of the container's own.
struct ThrowingInstaller final : IInstaller {
    void Install(IContainer&) override { throw std::runtime_error("broken installer"); }
};

TEST(Container, AFailedInstallLeavesTheContainerUninstalled) {
    ThrowingInstaller broken;
    Container container({&broken});
    // Init installs first, so the installer's exception comes out of Init unchanged, and neither
    // stage may be marked as done.
    EXPECT_THROW(container.Init(), std::runtime_error);
    EXPECT_FALSE(container.IsInstalled());
    EXPECT_FALSE(container.IsInitialized());
}

} // namespace
