/*
 * Looks up a vector per level, growing each component by its own rate past the table's end, and
 * builds the table from two texts. The texts go through the same number parser as UpgradableValue,
 * with FieldNumbers adding the field's name to an error.
 */
#include "utils/values/upgradable_vector.h"

#include "utils/values/number_text.h"
#include "utils/values/value_table_errors.h"

#include <algorithm>
#include <cmath>

namespace Modules::Utils {

namespace {

// The parser sees only the text, so the name is added here to tell the two fields apart.
std::vector<float> FieldNumbers(const std::string& text, const char* field) {
    try {
        return UpgradableVector::FloatsFromString(text);
    } catch (const NumberTextError& e) {
        throw e.InField(field);
    }
}

} // namespace

glm::vec3 UpgradableVector::Value(int32_t level) const {
    CheckLevel(*this, level, _values.size());
    const auto count = static_cast<int32_t>(_values.size());
    if (level < count)
        return _values[static_cast<std::size_t>(level)];
    // A component whose rate is 1 keeps its last value at every further level.
    return OneByOneMultiplication(_values.back(),
                                  VectorPow(_valueIncreaseRate, static_cast<float>(level - count + 1)));
}

void UpgradableVector::AddValue(const glm::vec3& value) {
    _values.push_back(value);
}

void UpgradableVector::DeleteValue(int32_t index) {
    CheckIndex(*this, index, _values.size());
    _values.erase(_values.begin() + index);
}

void UpgradableVector::ValuesFromString() {
    // Both texts are read before anything is stored, so a bad piece leaves the values as they were.
    // Neither list is ever empty: an empty text is one empty piece, which is an error.
    const std::vector<float> y = FieldNumbers(_YValuesRange, "_YValuesRange");
    const std::vector<float> z = FieldNumbers(_ZValuesRange, "_ZValuesRange");
    std::vector<glm::vec3> values(std::max(y.size(), z.size()));
    // Clamping the index repeats the shorter list's last number: y "1 2 3" with z "5" gives
    // (0,1,5), (0,2,5) and (0,3,5).
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = {0.0f, y[std::min(i, y.size() - 1)], z[std::min(i, z.size() - 1)]};
    _values = std::move(values);
}

std::vector<float> UpgradableVector::FloatsFromString(std::string_view input) {
    return ParseNumberText(input);
}

// Value passes whole degrees, so a negative rate component alternates in sign instead of giving a
// NaN.
glm::vec3 UpgradableVector::VectorPow(const glm::vec3& v, float degree) {
    return {std::pow(v.x, degree), std::pow(v.y, degree), std::pow(v.z, degree)};
}

glm::vec3 UpgradableVector::OneByOneMultiplication(const glm::vec3& a, const glm::vec3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

} // namespace Modules::Utils
