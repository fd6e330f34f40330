#include "economy/upgrades/upgrade.h"

#include "platform/log/log.h"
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

int32_t Upgrade::Level(const platform::IPreferenceStore& store, platform::Log* log) const {
    const int32_t stored = store.GetInt(_saveKey, 0);
    const int32_t level = std::clamp(stored, 0, _maxLevel > 0 ? _maxLevel : MAX_LEVEL);
    if (level != stored && log && _warnedAbout != stored) {
        _warnedAbout = stored;
        log->Warning(store.Describe() + ": the upgrade level under '" + _saveKey + "' is " +
                     std::to_string(stored) + ", which this upgrade has not; counting it as " +
                     std::to_string(level));
    }
    return level;
}

int32_t Upgrade::Price(int32_t level) const {
    return CoinsOf(Table(_prices, "_prices", _saveKey).Value(level));
}

float Upgrade::Effect(int32_t level) const {
    return Table(_effects, "_effects", _saveKey).Value(level);
}

bool Upgrade::TryBuy(platform::IPreferenceStore& store, WalletsFacade& wallets, platform::Log* log) const {
    const int32_t level = Level(store, log);
    if (IsMaxed(level) || level >= MAX_LEVEL)
        return false;
    const int32_t price = Price(level);
    Wallet& player = wallets.Player();
    if (player.Amount() < price)
        return false;
    {
        // The new level and the balance are one transaction: a kill keeps both or neither.
        platform::PreferenceBatch purchase(store);
        store.SetInt(_saveKey, level + 1);
        store.Save();
        player.Add(-static_cast<int64_t>(price));
    }
    return true;
}

int32_t CoinsOf(float value) {
    // NaN and what is past the largest balance would make lround undefined: both are held here.
    if (!(value > 0.0f))
        return 0;
    if (value >= static_cast<float>(MAX_COINS))
        return MAX_COINS;
    return static_cast<int32_t>(std::min<long>(std::lround(value), MAX_COINS));
}

} // namespace Modules::Currency
