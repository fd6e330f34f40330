#pragma once
// Wallets: integer amounts kept in the preference store under "c_wallet_<index>". Every change is
// saved at once and, once a world is attached, announced with a CurrencyChangedSignal entity; the
// "wallet_changed" report of a change follows its save. Amounts stay within what one stored value
// holds, 0 to MAX_COINS: sums stop there rather than wrap.
#include "ecs/ecs.h"
#include "ecs/world_ref.h"
#include "platform/core/presence.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace platform {
class IPreferenceStore;
class EventReport;
class Log;
} // namespace platform

namespace Modules::Currency {

enum class WalletType : int32_t { Player = 0, RoundReward = 1, OfflineEarnings = 2 };

// One-frame: some wallet changed.
struct CurrencyChangedSignal {};

// The most coins a wallet holds: the largest value the store keeps.
inline constexpr int32_t MAX_COINS = std::numeric_limits<int32_t>::max();
// `coins` held to 0..MAX_COINS: how every sum of coins is taken, so none wraps.
int32_t ClampCoins(int64_t coins);

class Wallet {
public:
    static constexpr const char* WALLET_SAVE_KEY = "c_wallet_";

    Wallet(platform::IPreferenceStore& store, ecs::WorldRef world, int32_t id);

    int32_t Amount() const { return _amount; }
    // Saves, signals and reports on every assignment, also when the value stays the same. A value
    // outside 0..MAX_COINS is held to it.
    void SetAmount(int64_t value);
    // Amount + `coins`, held to 0..MAX_COINS.
    void Add(int64_t coins) { SetAmount(static_cast<int64_t>(_amount) + coins); }
    int32_t ID() const { return _id; }
    std::string SaveKey() const { return WALLET_SAVE_KEY + std::to_string(_id); }
    void SetWorld(ecs::WorldRef world) { _world = std::move(world); }
    // Where changes are posted as "wallet_changed" events (the game's event log); none by default.
    void SetReport(platform::EventReport* report);
    void Save();
    // A stored amount below 0 reads as 0, and one above MAX_COINS cannot be stored; a warning
    // naming the key goes to `log` when there is one.
    void Load(platform::Log* log = nullptr);
    // Moves the whole amount into `target`: two changes, two signals, two saves.
    void TransitAll(Wallet& target);

private:
    platform::PresenceRef<platform::IPreferenceStore> _store;
    int32_t _amount = 0;
    int32_t _id;
    ecs::WorldRef _world;
    platform::PresenceRef<platform::EventReport> _report;
};

class WalletsFacade {
public:
    // Wallets 0..amount-1; all but RoundReward (1) and OfflineEarnings (2) are loaded from the store,
    // a stored amount the wallet cannot hold warned about in `log` when one is given.
    WalletsFacade(int32_t amount, platform::IPreferenceStore& store, ecs::WorldRef world = {},
                  platform::Log* log = nullptr);

    std::vector<Wallet> Wallets;
    Wallet& Player() { return Wallets.at(0); }
    Wallet& RoundReward() { return Wallets.at(1); }
    Wallet& OfflineEarnings() { return Wallets.at(2); }
    Wallet& Get(WalletType type) { return Wallets.at(static_cast<std::size_t>(type)); }

    void BindWorld(ecs::WorldRef world);
    void SetReport(platform::EventReport* report);
    void Save();
    void Load();
    void AddRoundReward(int64_t amount);
    void ConsumeOfflineEarnings();
    // Adds the round reward to the player's wallet; the round reward keeps its amount.
    void TransitRewardToPlayer();
    void ClearReward();
};

} // namespace Modules::Currency
