#include "common/headless_engine.h"
#include "economy/currency/wallet.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/report/event_report.h"

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using Modules::Currency::CurrencyChangedSignal;
using Modules::Currency::MAX_COINS;
using Modules::Currency::WalletsFacade;

namespace {

// A store that keeps every write with the number of change signals the world held at that moment.
class RecordingStore final : public platform::IPreferenceStore {
public:
    struct Write {
        std::string Key;
        int32_t Value;
        std::size_t SignalsSoFar;
        bool operator==(const Write&) const = default;
    };
    explicit RecordingStore(ecs::World& world) : _world(world) {}
    int32_t GetInt(std::string_view key, int32_t defaultValue) const override {
        auto it = _values.find(key);
        return it == _values.end() ? defaultValue : it->second;
    }
    void SetInt(std::string_view key, int32_t value) override {
        _values[std::string(key)] = value;
        Writes.push_back({std::string(key), value, _world.CountOf<CurrencyChangedSignal>()});
    }
    bool HasKey(std::string_view key) const override { return _values.find(key) != _values.end(); }
    void DeleteKey(std::string_view key) override { _values.erase(std::string(key)); }

    std::vector<Write> Writes;
    int Saves = 0;

protected:
    void Commit() override { ++Saves; }

private:
    ecs::World& _world;
    // The transparent comparator lets find take a string_view without building a string for each
    // lookup.
    std::map<std::string, int32_t, std::less<>> _values;
};

} // namespace

TEST(Wallets, ClearingAnEmptyRewardStillSignalsAndWritesItsKey) {
    ecs::World world;
    platform::MemoryPreferenceStore store;
    WalletsFacade wallets(3, store, &world);
    EXPECT_FALSE(store.HasKey("c_wallet_1")) << "making the wallets writes nothing";
    EXPECT_EQ(world.CountOf<CurrencyChangedSignal>(), 0u);

    wallets.ClearReward();
    EXPECT_EQ(world.CountOf<CurrencyChangedSignal>(), 1u);
    EXPECT_TRUE(store.HasKey("c_wallet_1"));
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(store.GetInt("c_wallet_1", -1), 0);
    EXPECT_EQ(store.SaveCount(), 1) << "written through at once";
}

TEST(Wallets, PayingTheRoundRewardTwicePaysItTwice) {
    ecs::World world;
    platform::MemoryPreferenceStore store;
    store.SetInt("c_wallet_0", 10);
    WalletsFacade wallets(3, store, &world);
    wallets.AddRoundReward(3);
    wallets.TransitRewardToPlayer();
    wallets.TransitRewardToPlayer();
    // 10 from the store plus two payments of 3.
    EXPECT_EQ(wallets.Player().Amount(), 16);
    EXPECT_EQ(wallets.RoundReward().Amount(), 3) << "paying leaves the reward as it is";
    EXPECT_EQ(store.GetInt("c_wallet_0"), 16);
    // One signal for adding the reward and one for each payment; seeding the store directly raises
    // none.
    EXPECT_EQ(world.CountOf<CurrencyChangedSignal>(), 3u);
}

TEST(Wallets, ARelaunchKeepsThePlayerAndStartsTheRoundRewardAndOfflineEarningsAtZero) {
    for (int32_t stored : {5, -3, 0}) {
        platform::MemoryPreferenceStore store;
        {
            WalletsFacade previous(3, store);
            previous.Player().SetAmount(12);
            previous.RoundReward().SetAmount(stored);
            previous.OfflineEarnings().SetAmount(stored + 1);
        }
        store.SetInt("c_wallet_1", stored); // whatever is there, a negative number included
        const int saves = store.SaveCount();
        ecs::World world;
        WalletsFacade wallets(3, store, &world);
        EXPECT_EQ(wallets.Player().Amount(), 12) << stored;
        EXPECT_EQ(wallets.RoundReward().Amount(), 0) << stored;
        EXPECT_EQ(wallets.OfflineEarnings().Amount(), 0) << stored;
        EXPECT_EQ(store.GetInt("c_wallet_1"), stored) << "what is stored is left, only not read";
        EXPECT_EQ(store.SaveCount(), saves);
        EXPECT_EQ(world.CountOf<CurrencyChangedSignal>(), 0u);

        wallets.Load();
        EXPECT_EQ(wallets.RoundReward().Amount(), std::max(stored, 0))
            << "an explicit Load reads every wallet";
    }
}

TEST(Wallets, ConsumingOfflineEarningsCreditsThePlayerFirstThenEmptiesTheOfflineWallet) {
    ecs::World world;
    RecordingStore store(world);
    store.SetInt("c_wallet_0", 2);
    WalletsFacade wallets(3, store, &world);
    wallets.OfflineEarnings().SetAmount(6);
    // Setting up the offline wallet signalled and wrote too; both records are emptied so the
    // expected counts start from zero.
    world.DelAll<CurrencyChangedSignal>();
    store.Writes.clear();

    wallets.ConsumeOfflineEarnings();
    EXPECT_EQ(wallets.Player().Amount(), 8);
    EXPECT_EQ(wallets.OfflineEarnings().Amount(), 0);
    EXPECT_EQ(world.CountOf<CurrencyChangedSignal>(), 2u);
    // The player goes from 2 to 2 + 6 = 8 with one signal out, then the offline wallet drops to 0
    // with two out.
    const std::vector<RecordingStore::Write> expected = {{"c_wallet_0", 8, 1}, {"c_wallet_2", 0, 2}};
    EXPECT_EQ(store.Writes, expected) << "each change signals, then saves; the player's comes first";
}

TEST(Wallets, WithoutAWorldChangesAreSavedButNotSignalledUntilOneIsBound) {
    platform::MemoryPreferenceStore store;
    WalletsFacade wallets(3, store);
    wallets.AddRoundReward(4);
    EXPECT_EQ(store.GetInt("c_wallet_1"), 4);
    ecs::World world;
    wallets.BindWorld(&world);
    wallets.AddRoundReward(1);
    // Assigns the balance it already has. With the reward of 1 that makes two signals; the earlier
    // reward of 4 came before the world was bound and is not signalled later.
    wallets.Player().SetAmount(wallets.Player().Amount());
    EXPECT_EQ(world.CountOf<CurrencyChangedSignal>(), 2u)
        << "every assignment signals, even an unchanged one";
    EXPECT_EQ(wallets.RoundReward().Amount(), 5);
}

TEST(Wallets, AStoredBalanceBelowZeroReadsAsZeroWithOneWarningNamingTheKey) {
    for (int32_t stored : {-1, -5, INT32_MIN}) {
        testing_support::HeadlessEngine engine;
        engine->Prefs().SetInt("c_wallet_0", stored);
        WalletsFacade wallets(3, engine->Prefs(), {}, &engine->GetLog());
        EXPECT_EQ(wallets.Player().Amount(), 0) << stored;
        ASSERT_EQ(engine.Log.Count(platform::LogLevel::Warning), 1u) << stored;
        EXPECT_NE(engine.Log.Lines[0].Text.find("'c_wallet_0'"), std::string::npos)
            << engine.Log.Lines[0].Text;
        wallets.Player().Add(3);
        EXPECT_EQ(engine->Prefs().GetInt("c_wallet_0"), 3) << "earning starts from 0, not from the debt";
    }
    testing_support::HeadlessEngine engine;
    engine->Prefs().SetInt("c_wallet_0", 0);
    WalletsFacade wallets(3, engine->Prefs(), {}, &engine->GetLog());
    EXPECT_EQ(engine.Log.Lines.size(), 0u) << "0 is a balance";
}

TEST(Wallets, SumsStopAtWhatAWalletHoldsInsteadOfWrapping) {
    platform::MemoryPreferenceStore store;
    WalletsFacade wallets(3, store);
    struct Case {
        int32_t balance;
        int64_t add;
        int32_t after;
    };
    for (const Case c : {Case{MAX_COINS - 1, 1, MAX_COINS}, Case{MAX_COINS - 1, 2, MAX_COINS},
                         Case{MAX_COINS, MAX_COINS, MAX_COINS}, Case{5, -5, 0}, Case{5, -6, 0},
                         Case{0, INT64_MIN / 2, 0}, Case{1000, 234, 1234}}) {
        wallets.Player().SetAmount(c.balance);
        wallets.Player().Add(c.add);
        EXPECT_EQ(wallets.Player().Amount(), c.after) << c.balance << " + " << c.add;
        EXPECT_EQ(store.GetInt("c_wallet_0"), c.after);
    }
    wallets.Player().SetAmount(MAX_COINS - 10);
    wallets.AddRoundReward(20);
    wallets.TransitRewardToPlayer();
    EXPECT_EQ(wallets.Player().Amount(), MAX_COINS);
    wallets.OfflineEarnings().SetAmount(MAX_COINS);
    wallets.ConsumeOfflineEarnings();
    EXPECT_EQ(wallets.Player().Amount(), MAX_COINS);
    EXPECT_EQ(wallets.OfflineEarnings().Amount(), 0);
}

TEST(Wallets, AChangeIsReportedOnlyOnceItIsSaved) {
    testing_support::HeadlessEngine engine;
    auto& store = static_cast<platform::MemoryPreferenceStore&>(engine->Prefs());
    std::vector<std::pair<int32_t, int>> seen; // stored amount, commits so far, at each report line
    engine->Report().SetListener(
        [&](std::string_view) { seen.emplace_back(store.GetInt("c_wallet_0", -1), store.SaveCount()); });
    WalletsFacade wallets(3, store);
    wallets.SetReport(&engine->Report());
    wallets.Player().SetAmount(7);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::make_pair(7, 1)) << "the save comes before the report";

    // Inside a batch (as in a frame) the line waits for the batch's commit.
    seen.clear();
    engine->Report().HoldWhile([&] { return store.SaveDue(); });
    {
        platform::PreferenceBatch batch(store);
        wallets.Player().Add(5);
        wallets.Player().Add(5);
        EXPECT_TRUE(seen.empty());
        EXPECT_EQ(store.SaveCount(), 1);
    }
    EXPECT_EQ(store.SaveCount(), 2) << "two changes, one commit";
    engine->Report().WriteHeld();
    EXPECT_EQ(seen.size(), 2u);
}

TEST(Wallets, AWalletOutlivingItsWorldOrItsStoreKeepsItsAmountAndTouchesNeither) {
    auto store = std::make_unique<platform::MemoryPreferenceStore>();
    WalletsFacade wallets(3, *store);
    {
        ecs::World world;
        wallets.BindWorld(&world);
        wallets.Player().SetAmount(4);
        EXPECT_EQ(world.CountOf<CurrencyChangedSignal>(), 1u);
    }
    wallets.Player().SetAmount(5); // the world is gone: nothing to signal into
    EXPECT_EQ(store->GetInt("c_wallet_0"), 5);
    store.reset();
    wallets.Player().Add(1);
    wallets.Load();
    EXPECT_EQ(wallets.Player().Amount(), 6);
}
