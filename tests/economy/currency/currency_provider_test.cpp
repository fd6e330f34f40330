/*
 * Runs the currency systems in a small loop and watches them from both ends: a probe captures the
 * injected WalletsFacade, and a WalletUI shows the text a player would see. The facade comes
 * either from the AppContainer, when one exists, or from the provider itself. Amount changes reach
 * the display through a signal or a UIUpdate request, and only when the loop runs.
 */
#include "common/headless_engine.h"
#include "economy/currency/currency_provider.h"
#include "economy/currency/wallet_ui.h"
#include "frame/container/app_container.h"
#include "platform/data/asset_database.h"

#include <gtest/gtest.h>

using namespace Modules::Currency;
using Modules::Root::ContainerComponentModel::AppContainer;
using testing_support::HeadlessEngine;

namespace {

// Reads the wallets facade the provider injected into the loop.
class FacadeProbe final : public ecs::ISystem {
public:
    void Inject(ecs::Injector& in) override { in(Wallets); }
    WalletsFacade* Wallets = nullptr;
};

struct Loop {
    HeadlessEngine engine;
    ecs::World world;
    ecs::Systems top{world};
    CurrencyProvider* provider = nullptr;
    FacadeProbe* probe = nullptr;
    WalletUI* display = nullptr;

    Loop() {
        // The container instance is shared by the whole process, so it is reset here and in the
        // destructor to keep one test's facade out of the next.
        AppContainer::ResetInstanceForTests();
        provider = static_cast<CurrencyProvider*>(
            &engine->Assets().Add("currency.json", std::make_unique<CurrencyProvider>()));
        display = &engine->CreateObject("wallet").AddBehaviour<WalletUI>();
        display->Text = &display->Owner().AddBehaviour<platform::Text>();
    }
    ~Loop() { AppContainer::ResetInstanceForTests(); }
    void Build() {
        // The provider takes the end-of-frame group by reference, so it is created first, but it
        // joins the loop last to run after the currency systems.
        auto end = std::make_unique<ecs::Systems>(world, "EndFrame");
        probe = &top.Add<FacadeProbe>();
        top.Add(provider->GetSystems(world, *end, top));
        top.Add(std::move(end));
        top.Init();
        display->Init(world, world.NewEntity());
    }
};

} // namespace

TEST(CurrencyProvider, WithoutTheAppContainerMakesAFacadeForThisWorldAndShowsChanges) {
    Loop loop;
    loop.engine->Prefs().SetInt("c_wallet_0", 40);
    loop.Build();
    ASSERT_NE(loop.probe->Wallets, nullptr);
    EXPECT_EQ(loop.probe->Wallets->Player().Amount(), 40) << "loaded from the store";
    loop.top.Run();
    EXPECT_EQ(loop.display->Text->Value(), "") << "nothing changed, nothing asked for";
    loop.probe->Wallets->Player().SetAmount(45);
    loop.top.Run();
    EXPECT_EQ(loop.display->Text->Value(), "45");
    // Loading changes the amount without a change signal: only the UI refresh can show it.
    loop.engine->Prefs().SetInt("c_wallet_0", 52);
    loop.probe->Wallets->Player().Load();
    loop.top.Run();
    EXPECT_EQ(loop.display->Text->Value(), "45") << "no signal, no refresh asked for";
    loop.world.Get<Modules::UICoreECS::UIUpdate>(loop.world.NewEntity());
    loop.top.Run();
    EXPECT_EQ(loop.display->Text->Value(), "52") << "a UI refresh alone also redraws";
}

TEST(CurrencyProvider, UsesTheApplicationsFacadeAndLetsGoOfTheWorldWhenItEnds) {
    Loop loop;
    auto& app = loop.engine->CreateObject("app");
    auto& container = app.AddBehaviour<AppContainer>();
    auto facade = std::make_shared<WalletsFacade>(3, loop.engine->Prefs());
    // Binding has to happen before Build, where the provider picks its facade.
    container.Bind<WalletsFacade>(facade);
    loop.Build();
    EXPECT_EQ(loop.probe->Wallets, facade.get());
    facade->ClearReward();
    ecs::Filter<ecs::Inc<CurrencyChangedSignal>> signals(loop.world);
    EXPECT_EQ(signals.Count(), 1u) << "bound to this world";
    loop.top.Destroy();
    // The loop is over but the world still exists, so the filter can be read. The first signal is
    // still there because no Run followed it; a second would make the count 2.
    facade->ClearReward();
    EXPECT_EQ(signals.Count(), 1u) << "no signal into a world that is over";
}
