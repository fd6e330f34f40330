#pragma once
// UpgradableVector: UpgradableValue for three-component vectors, with a growth rate per component.
// Designers type the y and z components as two texts (numbers as number_text.h reads them); the x
// component of every filled entry is 0, and the shorter text repeats its last number.
#include "platform/core/data_asset.h"
#include "platform/core/fields.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Modules::Utils {

class UpgradableVector final : public platform::DataAsset {
    SB_OBJECT(UpgradableVector)
public:
    void Fields(platform::FieldVisitor& v) override {
        v("_values", _values);
        v("_valueIncreaseRate", _valueIncreaseRate);
        v("_YValuesRange", _YValuesRange);
        v("_ZValuesRange", _ZValuesRange);
    }

    // Per component, as UpgradableValue::Value; the same exceptions.
    glm::vec3 Value(int32_t level) const;
    void AddValue(const glm::vec3& value);
    void DeleteValue(int32_t index);
    // Fills the values from `_YValuesRange` and `_ZValuesRange`. A piece that is not a number in
    // either throws NumberTextError naming that field, and leaves the values as they were.
    void ValuesFromString();

    // Every number of the text; NumberTextError for the first piece that is not one.
    static std::vector<float> FloatsFromString(std::string_view input);
    static glm::vec3 VectorPow(const glm::vec3& v, float degree);
    static glm::vec3 OneByOneMultiplication(const glm::vec3& a, const glm::vec3& b);

    const std::vector<glm::vec3>& Values() const { return _values; }
    void SetValues(std::vector<glm::vec3> values) { _values = std::move(values); }
    const glm::vec3& ValueIncreaseRate() const { return _valueIncreaseRate; }
    void SetValueIncreaseRate(const glm::vec3& rate) { _valueIncreaseRate = rate; }
    const std::string& YValuesRange() const { return _YValuesRange; }
    void SetYValuesRange(std::string text) { _YValuesRange = std::move(text); }
    const std::string& ZValuesRange() const { return _ZValuesRange; }
    void SetZValuesRange(std::string text) { _ZValuesRange = std::move(text); }

private:
    std::vector<glm::vec3> _values;
    glm::vec3 _valueIncreaseRate{1.0f};
    std::string _YValuesRange;
    std::string _ZValuesRange;
};

} // namespace Modules::Utils
