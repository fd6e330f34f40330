#pragma once
// Wallets: integer amounts kept in the preference store under "c_wallet_<index>". Every change is
// saved at once and, once a world is attached, announced with a CurrencyChangedSignal entity.
#include "ecs/ecs.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class IPreferenceStore;
class EventReport;
} // namespace platform

namespace Modules::Currency {

enum class WalletType : int32_t { Player = 0, RoundReward = 1, OfflineEarnings = 2 };

// One-frame: some wallet changed.
struct CurrencyChangedSignal {};

class Wallet {
public:
    static constexpr const char* WALLET_SAVE_KEY = "c_wallet_";

    Wallet(platform::IPreferenceStore& store, ecs::World* world, int32_t id)
        : _store(&store), _id(id), _world(world) {}

    int32_t Amount() const { return _amount; }
    // Signals and saves on every assignment, also when the value stays the same.
    void SetAmount(int32_t value);
    int32_t ID() const { return _id; }
    void SetWorld(ecs::World* world) { _world = world; }
    // Where changes are posted as "wallet_changed" events (the game's event log); none by default.
    void SetReport(platform::EventReport* report) { _report = report; }
    void Save();
    void Load();
    // Moves the whole amount into `target`: two changes, two signals, two saves.
    void TransitAll(Wallet& target);

private:
    platform::IPreferenceStore* _store;
    int32_t _amount = 0;
    int32_t _id;
    ecs::World* _world;
    platform::EventReport* _report = nullptr;
};

class WalletsFacade {
public:
    // Wallets 0..amount-1; all but RoundReward (1) and OfflineEarnings (2) are loaded from the store.
    WalletsFacade(int32_t amount, platform::IPreferenceStore& store, ecs::World* world = nullptr);

    std::vector<Wallet> Wallets;
    Wallet& Player() { return Wallets.at(0); }
    Wallet& RoundReward() { return Wallets.at(1); }
    Wallet& OfflineEarnings() { return Wallets.at(2); }
    Wallet& Get(WalletType type) { return Wallets.at(static_cast<std::size_t>(type)); }

    void BindWorld(ecs::World* world);
    void SetReport(platform::EventReport* report);
    void Save();
    void Load();
    void AddRoundReward(int32_t amount);
    void ConsumeOfflineEarnings();
    // Adds the round reward to the player's wallet; the round reward keeps its amount.
    void TransitRewardToPlayer();
    void ClearReward();
};

} // namespace Modules::Currency
