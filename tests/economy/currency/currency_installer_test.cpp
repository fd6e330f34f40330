/*
 * Loads a CurrencyInstaller from a JSON asset, lets it bind a WalletsFacade into a container, and
 * compares the wallets with values put in the engine's preferences beforehand. Those values must
 * be stored before Install, because the facade is expected to hold them straight afterwards.
 */
#include "common/headless_engine.h"
#include "common/temp_dir.h"
#include "economy/currency/currency_installer.h"
#include "economy/currency/wallet.h"
#include "frame/container/container.h"
#include "platform/data/asset_database.h"

#include <gtest/gtest.h>

using Modules::Currency::CurrencyInstaller;
using Modules::Currency::WalletsFacade;
using Modules::Root::ContainerComponentModel::Container;

TEST(CurrencyInstaller, BindsOneFacadeOfTheAuthoredSizeLoadedFromTheEnginesStore) {
    // Without an authored size the facade has three wallets; the second case asks for five, which
    // brings the stored value of wallet 3 into reach.
    const std::pair<const char*, std::size_t> cases[] = {{R"({})", 3}, {R"({"_totalWallets": 5})", 5}};
    for (const auto& [fields, wallets] : cases) {
        testing_support::TempDir dir;
        dir.Write("assets/currency.json",
                  std::string(R"({"type": "CurrencyInstaller", "fields": )") + fields + "}");
        testing_support::HeadlessEngine engine(platform::EngineConfig{dir.Str(), {}});
        engine->Types().Register<CurrencyInstaller>();
        engine->Prefs().SetInt("c_wallet_0", 9);
        engine->Prefs().SetInt("c_wallet_1", 4);
        engine->Prefs().SetInt("c_wallet_3", 2);
        auto& installer = engine->Assets().Load<CurrencyInstaller>("currency.json");

        Container container;
        installer.Install(container);
        WalletsFacade* facade = container.Component<WalletsFacade>();
        ASSERT_NE(facade, nullptr) << fields;
        EXPECT_EQ(facade->Wallets.size(), wallets) << fields;
        EXPECT_EQ(facade->Player().Amount(), 9) << fields;
        // The round reward is wallet 1: it reads 0 after installing although 4 was stored for it.
        EXPECT_EQ(facade->RoundReward().Amount(), 0) << fields;
        if (wallets > 3) {
            EXPECT_EQ(facade->Wallets[3].Amount(), 2) << "wallets past the three named ones load too";
        }
        facade->ClearReward(); // no world yet: saved, nothing to signal to
        EXPECT_EQ(engine->Prefs().GetInt("c_wallet_1"), 0) << fields;
    }
}
