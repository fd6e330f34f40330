#include "economy/upgrades/upgrade.h"

#include "platform/prefs/preference_store.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Modules::Currency {

namespace {
const Utils::UpgradableValue& Table(const platform::Ref<Utils::UpgradableValue>& table, const char* field,
                                    const std::string& key) {
    if (!table)
        throw std::logic_error("upgrade '" + key + "' has no " + field + " table");
    return *table;
}
} // namespace

int32_t Upgrade::Level(const platform::IPreferenceStore& store) const {
    const int32_t level = std::max(0, store.GetInt(_saveKey, 0));
    return _maxLevel > 0 ? std::min(level, _maxLevel) : level;
}

int32_t Upgrade::Price(int32_t level) const {
    return static_cast<int32_t>(std::lround(Table(_prices, "_prices", _saveKey).Value(level)));
}

float Upgrade::Effect(int32_t level) const {
    return Table(_effects, "_effects", _saveKey).Value(level);
}

int32_t Upgrade::GainPercent(int32_t level) const {
    return static_cast<int32_t>(std::lround((Effect(level + 1) - Effect(level)) * 100.0f));
}

int32_t Upgrade::TotalPercent(int32_t level) const {
    return static_cast<int32_t>(std::lround((Effect(level) - Effect(0)) * 100.0f));
}

bool Upgrade::TryBuy(platform::IPreferenceStore& store, WalletsFacade& wallets) const {
    const int32_t level = Level(store);
    if (IsMaxed(level))
        return false;
    const int32_t price = Price(level);
    Wallet& player = wallets.Player();
    if (player.Amount() < price)
        return false;
    // The level first: a purchase cut short costs nothing rather than coins for nothing.
    store.SetInt(_saveKey, level + 1);
    store.Save();
    player.SetAmount(player.Amount() - price);
    return true;
}

} // namespace Modules::Currency
