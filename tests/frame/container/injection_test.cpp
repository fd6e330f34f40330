/*
 * Tests how marked fields are listed and filled. A class names its fields in InjectFields, the
 * reflector keeps one list for each type, and a container looks up every listed field by its
 * declared type. The tests cover inherited fields, objects seen through a base, failures half-way,
 * and the pass Init makes over a container's own services before it calls initialisables.
 */
#include "frame/container/container.h"
#include "frame/container/i_initializable.h"
#include "frame/container/injector_exception.h"
#include "frame/container/reflector.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Modules::Root::ContainerComponentModel;

// Empty on purpose: the tests compare addresses and keys, never contents.
struct Wallets {};
struct Vibro {};
struct Clock {};

// Marked fields of both kinds, private, as game types would have them.
class Shop {
public:
    virtual ~Shop() = default;
    // Being a member, this function may take pointers to the private fields. The order of the Add
    // calls is the order in which the fields are filled.
    static void InjectFields(InjectFieldList<Shop>& f) {
        f.Add("_wallets", &Shop::_wallets);
        f.Add("_vibro", &Shop::_vibro);
    }
    Wallets* GetWallets() const { return _wallets; }
    const std::shared_ptr<Vibro>& GetVibro() const { return _vibro; }

private:
    // The raw field only points at the service, while the shared one below also keeps it alive.
    Wallets* _wallets = nullptr;
    std::shared_ptr<Vibro> _vibro;
};

// A second base first, so the Shop part does not start at the object's address.
struct Padding {
    virtual ~Padding() = default;
    double Filler[3] = {};
};

class ClockShop : public Padding, public Shop {
public:
    static void InjectFields(InjectFieldList<ClockShop>& f) {
        // Brings in the fields of Shop, converted to offsets within ClockShop, where the Shop part
        // comes after Padding.
        f.Inherit<Shop>();
        f.Add("_clock", &ClockShop::_clock);
    }
    Clock* GetClock() const { return _clock; }

private:
    Clock* _clock = nullptr;
};

// Holds its own references to the services, so the raw pointers stored in injected fields stay
// valid as long as this object lives.
struct Services {
    std::shared_ptr<Wallets> TheWallets = std::make_shared<Wallets>();
    std::shared_ptr<Vibro> TheVibro = std::make_shared<Vibro>();
    std::shared_ptr<Clock> TheClock = std::make_shared<Clock>();

    void BindAll(IContainer& container) const {
        container.Bind(TheWallets);
        container.Bind(TheVibro);
        container.Bind(TheClock);
    }
};

TEST(Reflector, ListsMarkedFieldsOnceWithBaseFieldsFirst) {
    const InjectFieldArray& fields = Reflector::Reflect<ClockShop>();
    std::vector<std::string> names;
    for (const InjectField& field : fields)
        names.push_back(field.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"_wallets", "_vibro", "_clock"}));
    // The key is the type pointed to, Clock, and not the pointer type of the field.
    EXPECT_EQ(fields[2].Key, TypeKey::Of<Clock>());
    // The same array comes back for a repeated call and for a lookup by typeid: the list is built
    // once and shared.
    EXPECT_EQ(&Reflector::Reflect<ClockShop>(), &fields);
    EXPECT_EQ(Reflector::Reflect(typeid(ClockShop)), &fields);
    // A type without InjectFields is allowed and simply has nothing to fill.
    EXPECT_TRUE(Reflector::Reflect<Wallets>().empty());
}

TEST(Injection, FillsRawAndSharedFieldsByDeclaredType) {
    Services services;
    Container container;
    services.BindAll(container);
    ClockShop shop;
    container.Inject(shop);
    EXPECT_EQ(shop.GetWallets(), services.TheWallets.get());
    EXPECT_EQ(shop.GetVibro(), services.TheVibro);
    EXPECT_EQ(shop.GetClock(), services.TheClock.get());
}

TEST(Injection, ExplicitTypeFillsOnlyThatTypesFields) {
    Services services;
    Container container;
    services.BindAll(container);
    Reflector::Register<ClockShop>(); // so that a ClockShop seen as a Shop is known by what it is
    ClockShop shop;
    Shop& asShop = shop;

    // The explicit argument limits the work to Shop's list, even though the object is a ClockShop.
    container.Inject<Shop>(shop);
    EXPECT_EQ(shop.GetWallets(), services.TheWallets.get());
    EXPECT_EQ(shop.GetClock(), nullptr); // the run-time type's extra field is left alone

    container.Inject(asShop); // the run-time type, though seen as a Shop
    EXPECT_EQ(shop.GetClock(), services.TheClock.get());
}

// Kept apart from ClockShop, which other tests here make known to the reflector: the next test
// needs a type it has not met yet.
class LateShop : public Shop {
public:
    static void InjectFields(InjectFieldList<LateShop>& f) {
        f.Inherit<Shop>();
        f.Add("_clock", &LateShop::_clock);
    }
    Clock* GetClock() const { return _clock; }

private:
    Clock* _clock = nullptr;
};

TEST(Injection, AnUnknownRunTimeTypeFallsBackToTheStaticType) {
    Services services;
    Container container;
    services.BindAll(container);
    LateShop shop;
    Shop& asShop = shop;
    // The reflector has no entry for LateShop, so Shop's fields are filled and _clock stays null
    // without an error.
    container.Inject(asShop);
    EXPECT_EQ(shop.GetWallets(), services.TheWallets.get());
    EXPECT_EQ(shop.GetClock(), nullptr);

    // Once registered, the same call through the same reference finds the full list.
    Reflector::Register<LateShop>();
    container.Inject(asShop);
    EXPECT_EQ(shop.GetClock(), services.TheClock.get());
}

TEST(Injection, FieldsResolvedBeforeAFailureKeepTheirValues) {
    Services services;
    Container container;
    // Only the first listed field can be resolved. _wallets is set, then _vibro raises, and the
    // value already stored is not rolled back.
    container.Bind(services.TheWallets);
    Shop shop;
    try {
        container.Inject(shop);
        FAIL() << "the missing Vibro should have raised";
    } catch (const InjectorException& e) {
        EXPECT_STREQ(e.what(), "(anonymous namespace)::Vibro is not at container");
    }
    EXPECT_EQ(shop.GetWallets(), services.TheWallets.get());
    EXPECT_EQ(shop.GetVibro(), nullptr);
}

TEST(Injection, ResolvesThroughTopContainers) {
    Services services;
    Container root;
    services.BindAll(root);
    Container leaf(&root);
    ClockShop shop;
    // The leaf has no bindings, so all three fields are resolved from the root.
    leaf.Inject(shop);
    EXPECT_EQ(shop.GetClock(), services.TheClock.get());
}

// A service that needs another, and records when it was initialised.
class Counter final : public IInitializable {
public:
    static void InjectFields(InjectFieldList<Counter>& f) { f.Add("_shop", &Counter::_shop); }
    // Records whether the field was filled by the time Init was called, which shows that injection
    // came first.
    void Init() override { SawShopAtInit = _shop != nullptr; }
    bool SawShopAtInit = false;

private:
    Shop* _shop = nullptr;
};

TEST(Injection, InitInjectsEveryOwnServiceByItsOwnTypeBeforeInitialisables) {
    Services services;
    Container root;
    auto rootShop = std::make_shared<ClockShop>(); // a top's value: never injected from below
    // Bound under the same key as the shop further down. It has to stay empty, because Init
    // injects what its own container holds and not what the containers above hold.
    root.Bind<Shop>(rootShop);
    Container container(&root);
    container.Bind(services.TheWallets);
    container.Bind(services.TheVibro);
    container.Bind(services.TheClock);
    // Bound under its base, injected as what it is.
    auto shop = std::make_shared<ClockShop>();
    container.Bind<Shop>(shop);
    auto counter = std::make_shared<Counter>();
    container.Bind(counter);
    // Binding does not make a service an initialisable; it has to be registered separately.
    container.RegisterInitializable(*counter);

    container.Init();
    // The key is Shop, yet the field that only ClockShop has is filled too: the value is injected
    // by its own type.
    EXPECT_EQ(shop->GetClock(), services.TheClock.get());
    EXPECT_EQ(shop->GetVibro(), services.TheVibro);
    EXPECT_TRUE(counter->SawShopAtInit);
    EXPECT_EQ(rootShop->GetWallets(), nullptr);
}

TEST(Injection, InitStopsAtAMissingServiceAndCanBeRetried) {
    Container container;
    Shop shop;
    // The container now holds a Shop but nothing that Shop needs, so the first Init must fail.
    container.Bind(&shop);
    EXPECT_THROW(container.Init(), InjectorException);
    EXPECT_FALSE(container.IsInitialized());

    Services services;
    services.BindAll(container);
    // The failure has not used up the one run of Init: with the services bound, a second call goes
    // through.
    container.Init();
    EXPECT_TRUE(container.IsInitialized());
    EXPECT_EQ(shop.GetVibro(), services.TheVibro);
}

} // namespace
