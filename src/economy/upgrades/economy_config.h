#pragma once
// EconomyConfig: what a won round brings and what coins buy, one asset per game. The round reward
// is a table by level number; the reward upgrade multiplies it, the speed upgrade multiplies the
// player's racer's speed. Level 0 of every upgrade leaves the game as it is without them.
#include "economy/upgrades/upgrade.h"
#include "platform/core/data_asset.h"
#include "platform/core/fields.h"
#include "utils/values/upgradable_value.h"

namespace Modules::Currency {

class EconomyConfig final : public platform::DataAsset {
    SB_OBJECT(EconomyConfig)
public:
    void Fields(platform::FieldVisitor& v) override {
        v("_roundReward", _roundReward);
        v("_rewardUpgrade", _rewardUpgrade);
        v("_speedUpgrade", _speedUpgrade);
    }
    // A reward table of rewards 0 or more; two upgrades never share a save key.
    platform::FieldProblem CheckFields() const override;

    // Coins for winning level `level` (from 0) at the reward upgrade's current level, rounded to
    // the nearest coin and held to 0..MAX_COINS.
    int32_t RoundReward(int32_t level, const platform::IPreferenceStore& store) const;
    // The player's speed factor at the speed upgrade's current level; 1 without the upgrade.
    float SpeedFactor(const platform::IPreferenceStore& store) const;
    const Upgrade* SpeedUpgrade() const { return _speedUpgrade.Get(); }
    const Upgrade* RewardUpgrade() const { return _rewardUpgrade.Get(); }

private:
    platform::Ref<Utils::UpgradableValue> _roundReward;
    platform::Ref<Upgrade> _rewardUpgrade;
    platform::Ref<Upgrade> _speedUpgrade;
};

} // namespace Modules::Currency
