#pragma once
// UpgradableValue: a designer's table of one number per level (level 0 first), carried on past its
// end by a growth rate: past the last entry, level L gives last × rate^(L − n + 1), in single
// precision, but never more than `_valueCeiling` (no ceiling when it is not set). Designers type the table as
// text (`_valuesRange`, numbers as number_text.h reads them) and fill `_values` from it with
// ValuesFromString.
#include "platform/core/data_asset.h"
#include "platform/core/fields.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace Modules::Utils {

class UpgradableValue final : public platform::DataAsset {
    SB_OBJECT(UpgradableValue)
public:
    void Fields(platform::FieldVisitor& v) override {
        v("_values", _values);
        v("_valueIncreaseRate", _valueIncreaseRate);
        v("_valuesRange", _valuesRange);
        v("_valueCeiling", _valueCeiling);
    }

    // Throws std::logic_error, naming the asset, when there are no values, and std::invalid_argument
    // for a negative level.
    float Value(int32_t level) const;
    void AddValue(float value);
    // Throws std::out_of_range for an index that is not in the table.
    void DeleteValue(int32_t index);
    // Replaces the values with the numbers of `_valuesRange`. A piece that is not a number throws
    // NumberTextError (naming `_valuesRange`) and leaves the new table in place: the numbers before
    // the bad piece filled in, 0 from it on, one entry for each piece.
    void ValuesFromString();

    const std::vector<float>& Values() const { return _values; }
    void SetValues(std::vector<float> values) { _values = std::move(values); }
    float ValueIncreaseRate() const { return _valueIncreaseRate; }
    void SetValueIncreaseRate(float rate) { _valueIncreaseRate = rate; }
    float ValueCeiling() const { return _valueCeiling; }
    void SetValueCeiling(float ceiling) { _valueCeiling = ceiling; }
    const std::string& ValuesRange() const { return _valuesRange; }
    void SetValuesRange(std::string text) { _valuesRange = std::move(text); }

private:
    std::vector<float> _values;
    float _valueIncreaseRate = 1.0f;
    std::string _valuesRange;
    float _valueCeiling = std::numeric_limits<float>::max(); // where growth past the end stops
};

} // namespace Modules::Utils
