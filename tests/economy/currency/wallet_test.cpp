/*
 * Exercises the wallets facade, whose changes go two ways: into a preference store and, when an
 * ECS world is bound, out as change signals. Each test makes a store, builds the facade over it,
 * moves coins between the player, round reward and offline wallets, then compares balances, stored
 * integers, save counts and signal counts. Starting balances go into the store before the facade
 * is made, because the player's is read during construction. RecordingStore joins both outputs by
 * noting the signal count at every write.
 */
#include "economy/currency/wallet.h"
#include "platform/prefs/memory_preference_store.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

using Modules::Currency::CurrencyChangedSignal;
using Modules::Currency::WalletsFacade;

namespace {

// A store that keeps every write with the number of change signals the world held at that moment.
class RecordingStore final : public platform::IPreferenceStore {
public:
    // Aggregate whose field order must match the braced lists in the tests; the defaulted
    // comparison lets whole vectors of writes be checked with one EXPECT_EQ.
    struct Write {
        std::string Key;
        int32_t Value;
        std::size_t SignalsSoFar;
        bool operator==(const Write&) const = default;
    };
    // Keeps a reference only, so the world has to be declared before the store and outlive it.
    explicit RecordingStore(ecs::World& world) : _world(world) {}
    int32_t GetInt(std::string_view key, int32_t defaultValue) const override {
        auto it = _values.find(key);
        return it == _values.end() ? defaultValue : it->second;
    }
    void SetInt(std::string_view key, int32_t value) override {
        _values[std::string(key)] = value;
        // The count is taken inside the write, so a signal raised just before saving is already
        // included: 1 on the first write means signal first, save second.
        Writes.push_back({std::string(key), value, _world.CountOf<CurrencyChangedSignal>()});
    }
    bool HasKey(std::string_view key) const override { return _values.find(key) != _values.end(); }
    void DeleteKey(std::string_view key) override { _values.erase(std::string(key)); }
    void Save() override { ++Saves; }

    std::vector<Write> Writes;
    int Saves = 0;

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
        // The earlier facade has already saved its own changes, so only the difference from here
        // on counts.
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
        EXPECT_EQ(wallets.RoundReward().Amount(), stored) << "an explicit Load reads every wallet";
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
