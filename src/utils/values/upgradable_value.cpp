#include "utils/values/upgradable_value.h"

#include "utils/values/number_text.h"
#include "utils/values/value_table_errors.h"

#include <cmath>

namespace Modules::Utils {

float UpgradableValue::Value(int32_t level) const {
    CheckLevel(*this, level, _values.size());
    const auto count = static_cast<int32_t>(_values.size());
    if (level < count)
        return _values[static_cast<std::size_t>(level)];
    const float grown = _values.back() * std::pow(_valueIncreaseRate, static_cast<float>(level - count + 1));
    // NaN (a rate of 0 to a huge power times infinity) and infinity both stop at the ceiling.
    return grown <= _valueCeiling ? grown : _valueCeiling;
}

void UpgradableValue::AddValue(float value) {
    _values.push_back(value);
}

void UpgradableValue::DeleteValue(int32_t index) {
    CheckIndex(*this, index, _values.size());
    _values.erase(_values.begin() + index);
}

void UpgradableValue::ValuesFromString() {
    const std::vector<NumberPiece> pieces = SplitNumberText(_valuesRange);
    // Numbers are parsed straight into the member, so the old table is gone before the first piece
    // is read.
    _values.assign(pieces.size(), 0.0f);
    try {
        for (std::size_t i = 0; i < pieces.size(); ++i)
            _values[i] = ParseNumberPiece(pieces[i], i);
    } catch (const NumberTextError& e) {
        throw e.InField("_valuesRange");
    }
}

} // namespace Modules::Utils
