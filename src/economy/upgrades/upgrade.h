#pragma once
// Upgrade: something coins buy, one level at a time. The level reached is kept in the preference
// store under `_saveKey`; the price of the next level and the effect of the current one come from
// value tables a designer tunes (level 0 is the game as it is before any purchase).
#include "economy/currency/wallet.h"
#include "platform/core/data_asset.h"
#include "platform/core/fields.h"
#include "utils/values/upgradable_value.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace platform {
class IPreferenceStore;
class Log;
} // namespace platform

namespace Modules::Currency {

class Upgrade final : public platform::DataAsset {
    SB_OBJECT(Upgrade)
public:
    void Fields(platform::FieldVisitor& v) override {
        v("_saveKey", _saveKey);
        v("_title", _title);
        v("_prices", _prices);
        v("_effects", _effects);
        v("_maxLevel", _maxLevel);
    }

    // The highest level any upgrade counts to, so that the next one still fits.
    static constexpr int32_t MAX_LEVEL = std::numeric_limits<int32_t>::max() - 1;

    // The level bought so far (0 when nothing was), never above the last level. A stored level
    // outside 0..last is held to it, with one warning naming the key in `log` when there is one.
    int32_t Level(const platform::IPreferenceStore& store, platform::Log* log = nullptr) const;
    // The last level there is to buy; 0 for none.
    int32_t MaxLevel() const { return _maxLevel; }
    bool IsMaxed(int32_t level) const { return _maxLevel > 0 && level >= _maxLevel; }
    // Coins that take `level` to `level` + 1, rounded to the nearest coin, 0 to MAX_COINS.
    int32_t Price(int32_t level) const;
    // The effect at `level`: a factor, a bonus, whatever its user makes of it.
    float Effect(int32_t level) const;
    float CurrentEffect(const platform::IPreferenceStore& store) const { return Effect(Level(store)); }
    // Takes the price of the next level from the player's wallet and stores the new level, when the
    // balance covers it and there is a level left to buy. Both are saved in one transaction.
    bool TryBuy(platform::IPreferenceStore& store, WalletsFacade& wallets,
                platform::Log* log = nullptr) const;

    const std::string& SaveKey() const { return _saveKey; }
    const std::string& Title() const { return _title; }

private:
    std::string _saveKey;
    std::string _title;
    platform::Ref<Utils::UpgradableValue> _prices;
    platform::Ref<Utils::UpgradableValue> _effects;
    int32_t _maxLevel = 0;
    mutable std::optional<int32_t> _warnedAbout; // the stored level last warned about
};

// A number of coins from a value table: rounded to the nearest coin and held to 0..MAX_COINS (a
// table grown past its end, or not a number, never wraps a balance).
int32_t CoinsOf(float value);

} // namespace Modules::Currency
