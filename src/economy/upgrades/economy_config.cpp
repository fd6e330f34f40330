#include "economy/upgrades/economy_config.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace Modules::Currency {

platform::FieldProblem EconomyConfig::CheckFields() const {
    if (platform::FieldProblem problem = CheckCoinTable(_roundReward, "_roundReward", "rewards", 0.0f, true))
        return problem;
    // One key for two upgrades: buying one would buy the other.
    if (_rewardUpgrade && _speedUpgrade && _rewardUpgrade.Get() != _speedUpgrade.Get() &&
        _rewardUpgrade->SaveKey() == _speedUpgrade->SaveKey())
        return {"/_speedUpgrade", "its save key \"" + _speedUpgrade->SaveKey() +
                                      "\" is the reward upgrade's too; each upgrade needs a key of its own"};
    return {};
}

int32_t EconomyConfig::RoundReward(int32_t level, const platform::IPreferenceStore& store) const {
    if (!_roundReward)
        throw std::logic_error("the economy has no _roundReward table");
    const float factor = _rewardUpgrade ? _rewardUpgrade->CurrentEffect(store) : 1.0f;
    return CoinsOf(_roundReward->Value(level) * factor);
}

float EconomyConfig::SpeedFactor(const platform::IPreferenceStore& store) const {
    return _speedUpgrade ? _speedUpgrade->CurrentEffect(store) : 1.0f;
}

} // namespace Modules::Currency
