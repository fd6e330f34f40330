#include "economy/upgrades/economy_config.h"

#include <cmath>
#include <stdexcept>

namespace Modules::Currency {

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
