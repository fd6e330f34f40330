#include "economy/currency/wallet.h"

#include "platform/log/log.h"
#include "platform/prefs/preference_store.h"
#include "platform/report/event_report.h"

#include <algorithm>

namespace Modules::Currency {

int32_t ClampCoins(int64_t coins) {
    return static_cast<int32_t>(std::clamp<int64_t>(coins, 0, MAX_COINS));
}

Wallet::Wallet(platform::IPreferenceStore& store, ecs::WorldRef world, int32_t id)
    : _store(store), _id(id), _world(std::move(world)) {
}

void Wallet::SetReport(platform::EventReport* report) {
    _report = report ? platform::PresenceRef<platform::EventReport>(*report)
                     : platform::PresenceRef<platform::EventReport>();
}

void Wallet::SetAmount(int64_t value) {
    _amount = ClampCoins(value);
    if (ecs::World* world = _world.Get())
        world->Get<CurrencyChangedSignal>(world->NewEntity());
    // Saved before the report tells of it: it never shows a balance that a kill would lose.
    Save();
    if (platform::EventReport* report = _report.Get())
        report->Post("wallet_changed", {{"id", _id}, {"amount", _amount}});
}

void Wallet::Save() {
    if (platform::IPreferenceStore* store = _store.Get()) {
        store->SetInt(SaveKey(), _amount);
        store->Save();
    }
}

void Wallet::Load(platform::Log* log) {
    platform::IPreferenceStore* store = _store.Get();
    if (!store)
        return;
    const int32_t stored = store->GetInt(SaveKey(), 0);
    _amount = ClampCoins(stored);
    if (_amount != stored && log)
        log->Warning(store->Describe() + ": the coins under '" + SaveKey() + "' are " +
                     std::to_string(stored) + ", below what a wallet holds; counting them as " +
                     std::to_string(_amount));
}

void Wallet::TransitAll(Wallet& target) {
    target.Add(Amount());
    SetAmount(0);
}

WalletsFacade::WalletsFacade(int32_t amount, platform::IPreferenceStore& store, ecs::WorldRef world,
                             platform::Log* log) {
    Wallets.reserve(amount > 0 ? static_cast<std::size_t>(amount) : 0);
    for (int32_t id = 0; id < amount; ++id) {
        Wallets.emplace_back(store, world, id);
        // The round reward and offline earnings start empty at every launch.
        if (id != static_cast<int32_t>(WalletType::RoundReward) &&
            id != static_cast<int32_t>(WalletType::OfflineEarnings))
            Wallets.back().Load(log);
    }
}

void WalletsFacade::SetReport(platform::EventReport* report) {
    for (Wallet& w : Wallets)
        w.SetReport(report);
}

void WalletsFacade::BindWorld(ecs::WorldRef world) {
    for (Wallet& w : Wallets)
        w.SetWorld(world);
}

void WalletsFacade::Save() {
    for (Wallet& w : Wallets)
        w.Save();
}

void WalletsFacade::Load() {
    // Unlike the constructor, this also reads back the round reward and offline earnings.
    for (Wallet& w : Wallets)
        w.Load();
}

void WalletsFacade::AddRoundReward(int64_t amount) {
    RoundReward().Add(amount);
}

void WalletsFacade::ConsumeOfflineEarnings() {
    OfflineEarnings().TransitAll(Player());
}

void WalletsFacade::TransitRewardToPlayer() {
    Player().Add(RoundReward().Amount());
}

void WalletsFacade::ClearReward() {
    RoundReward().SetAmount(0);
}

} // namespace Modules::Currency
