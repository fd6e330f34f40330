#include "economy/upgrades/upgrade.h"

#include "platform/data/data_files.h"
#include "platform/log/log.h"
#include "platform/prefs/preference_store.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace Modules::Currency {

namespace {
const Utils::UpgradableValue& Table(const platform::Ref<Utils::UpgradableValue>& table, const char* field,
                                    const std::string& key) {
    if (!table)
        throw std::logic_error("upgrade '" + key + "' has no " + field + " table");
    return *table;
}
std::string Number(float value) {
    return platform::DescribeJson(static_cast<double>(value));
}
} // namespace

platform::FieldProblem CheckCoinTable(const platform::Ref<Utils::UpgradableValue>& table, const char* field,
                                      const char* what, float least, bool leastAllowed) {
    const std::string at = "/" + std::string(field);
    if (!table)
        return {at, std::string("missing: the table of ") + what +
                        " ({\"asset\": \"path\"} to an UpgradableValue)"};
    const std::string file =
        table->AssetPath().empty() ? std::string("the table") : "assets/" + table->AssetPath();
    const auto refused = [&](float value) {
        return !(leastAllowed ? value >= least : value > least);
    };
    const std::string bound = std::string(leastAllowed ? "at least " : "above ") + Number(least);
    if (table->Values().empty())
        return {at, file + " at /fields/_values holds no " + what + "; give it at least one"};
    for (std::size_t i = 0; i < table->Values().size(); ++i)
        if (const float value = table->Values()[i]; refused(value))
            return {at, file + " at /fields/_values/" + std::to_string(i) + " holds " + Number(value) +
                            ", and " + what + " must be " + bound};
    // The growth carries the last value on: a negative rate flips its sign every level, 0 ends it.
    if (const float rate = table->ValueIncreaseRate(); !(rate > 0.0f) || !std::isfinite(rate))
        return {at, file + " at /fields/_valueIncreaseRate holds " + Number(rate) +
                        ", and a growth rate must be above 0"};
    return {};
}

platform::FieldProblem Upgrade::CheckFields() const {
    if (_saveKey.empty())
        return {"/_saveKey", "missing: the preference-store key that keeps the level bought"};
    if (_maxLevel < 0)
        return {"/_maxLevel", "expected 0 (no last level) or more, found " + std::to_string(_maxLevel)};
    if (platform::FieldProblem problem = CheckCoinTable(_prices, "_prices", "prices", 0.0f, true))
        return problem;
    return CheckCoinTable(_effects, "_effects", "effects", 0.0f, false);
}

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

int32_t Upgrade::GainPercent(int32_t level) const {
    return static_cast<int32_t>(std::lround((Effect(level + 1) - Effect(level)) * 100.0f));
}

int32_t Upgrade::TotalPercent(int32_t level) const {
    return static_cast<int32_t>(std::lround((Effect(level) - Effect(0)) * 100.0f));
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
