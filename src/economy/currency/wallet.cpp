/*
 * Keeps wallet amounts in memory and writes each change through to the preference store. Changes
 * go through SetAmount, which signals the world, posts to the report and saves, while Load sets
 * the amount directly and so announces nothing. The facade owns the wallets and passes the world,
 * the report and bulk calls on to each.
 */
#include "economy/currency/wallet.h"

#include "platform/prefs/preference_store.h"
#include "platform/report/event_report.h"

namespace Modules::Currency {

void Wallet::SetAmount(int32_t value) {
    // Assigned first, because the event and the save below read the member.
    _amount = value;
    if (_world)
        _world->Get<CurrencyChangedSignal>(_world->NewEntity());
    if (_report)
        _report->Post("wallet_changed", {{"id", _id}, {"amount", _amount}});
    Save();
}

void Wallet::Save() {
    _store->SetInt(WALLET_SAVE_KEY + std::to_string(_id), _amount);
    _store->Save();
}

void Wallet::Load() {
    // A key that was never saved reads as 0, so a new wallet starts empty.
    _amount = _store->GetInt(WALLET_SAVE_KEY + std::to_string(_id), 0);
}

void Wallet::TransitAll(Wallet& target) {
    // The target is credited while this wallet still holds its amount: 30 moved onto 100 gives
    // 130, then 0 here. The target must be another wallet, or the second step would empty it.
    target.SetAmount(target.Amount() + Amount());
    SetAmount(0);
}

WalletsFacade::WalletsFacade(int32_t amount, platform::IPreferenceStore& store, ecs::World* world) {
    // A negative count reserves nothing, since the cast would turn it into a huge size. The named
    // accessors use at(), so all three work only with a count of at least 3.
    Wallets.reserve(amount > 0 ? static_cast<std::size_t>(amount) : 0);
    for (int32_t id = 0; id < amount; ++id) {
        Wallets.emplace_back(store, world, id);
        // The round reward and offline earnings start empty at every launch.
        if (id != static_cast<int32_t>(WalletType::RoundReward) &&
            id != static_cast<int32_t>(WalletType::OfflineEarnings))
            Wallets.back().Load();
    }
}

void WalletsFacade::SetReport(platform::EventReport* report) {
    for (Wallet& w : Wallets)
        w.SetReport(report);
}

void WalletsFacade::BindWorld(ecs::World* world) {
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

void WalletsFacade::AddRoundReward(int32_t amount) {
    RoundReward().SetAmount(RoundReward().Amount() + amount);
}

void WalletsFacade::ConsumeOfflineEarnings() {
    OfflineEarnings().TransitAll(Player());
}

void WalletsFacade::TransitRewardToPlayer() {
    // A second call before ClearReward pays the same reward again.
    Player().SetAmount(Player().Amount() + RoundReward().Amount());
}

void WalletsFacade::ClearReward() {
    RoundReward().SetAmount(0);
}

} // namespace Modules::Currency
