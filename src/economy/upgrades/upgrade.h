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

// Whether a table can hold what coins depend on: present, with at least one value, every value and
// the growth rate finite and at least `least` (and above it unless `leastAllowed`). The problem is
// at `field`, naming the table's own file and place.
platform::FieldProblem CheckCoinTable(const platform::Ref<Utils::UpgradableValue>& table, const char* field,
                                      const char* what, float least, bool leastAllowed);

class Upgrade final : public platform::DataAsset {
    SB_OBJECT(Upgrade)
public:
    void Fields(platform::FieldVisitor& v) override {
        v("_saveKey", _saveKey);
        v("_title", _title);
        v("_effectName", _effectName);
        v("_prices", _prices);
        v("_effects", _effects);
        v("_maxLevel", _maxLevel);
    }
    // A save key, both tables, prices of 0 or more, effects above 0, a last level of 0 or more.
    platform::FieldProblem CheckFields() const override;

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
    // What buying `level` + 1 adds, in whole percent of the game without the upgrade (effect 1.03
    // after 1.0: 3).
    int32_t GainPercent(int32_t level) const;
    // What `level` gives in all, in whole percent over level 0.
    int32_t TotalPercent(int32_t level) const;
    // Takes the price of the next level from the player's wallet and stores the new level, when the
    // balance covers it and there is a level left to buy. Both are saved in one transaction.
    bool TryBuy(platform::IPreferenceStore& store, WalletsFacade& wallets,
                platform::Log* log = nullptr) const;

    const std::string& SaveKey() const { return _saveKey; }
    const std::string& Title() const { return _title; }
    // What the effect changes, in the player's words ("speed", "coins").
    const std::string& EffectName() const { return _effectName; }

private:
    std::string _saveKey;
    std::string _title;
    std::string _effectName;
    platform::Ref<Utils::UpgradableValue> _prices;
    platform::Ref<Utils::UpgradableValue> _effects;
    int32_t _maxLevel = 0;
    mutable std::optional<int32_t> _warnedAbout; // the stored level last warned about
};

// A number of coins from a value table: rounded to the nearest coin and held to 0..MAX_COINS (a
// table grown past its end, or not a number, never wraps a balance).
int32_t CoinsOf(float value);

} // namespace Modules::Currency
