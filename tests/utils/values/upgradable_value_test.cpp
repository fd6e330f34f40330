/*
 * Checks the two level tables, one of floats and one of vectors: a level inside the table gives
 * the stored value, and a level past the end multiplies the last value by the rate once per extra
 * level. It also covers filling a table from number text, where SetValuesRange and its Y and Z
 * counterparts take the text and ValuesFromString parses it. The two tables differ when a piece is
 * bad: the float table is left partly filled, the vector table unchanged. The last test loads both
 * from JSON.
 */
#include "asset_files.h"
#include "utils/values/number_text.h"
#include "utils/values/upgradable_value.h"
#include "utils/values/upgradable_vector.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using Modules::Utils::NumberTextError;
using Modules::Utils::UpgradableValue;
using Modules::Utils::UpgradableVector;

namespace {

std::unique_ptr<UpgradableValue> Table(std::vector<float> values, float rate) {
    auto table = std::make_unique<UpgradableValue>();
    table->SetValues(std::move(values));
    table->SetValueIncreaseRate(rate);
    return table;
}

} // namespace

TEST(UpgradableValue, GivesTheStoredValueThenGrowsTheLastOneByTheRatePerLevel) {
    struct Case {
        std::vector<float> Values;
        float Rate;
        int Level;
        float Expected;
    };
    const Case cases[] = {
        {{10, 12, 15}, 1.1f, 0, 10.0f},
        {{10, 12, 15}, 1.1f, 1, 12.0f},
        {{10, 12, 15}, 1.1f, 2, 15.0f},  // the last one, unchanged
        {{10, 12, 15}, 1.1f, 3, 16.5f},  // once past the end: one factor
        {{10, 12, 15}, 1.1f, 4, 18.15f}, // 15 x 1.1^2
        {{10, 12, 15}, 1.0f, 50, 15.0f}, // a rate of 1 keeps the last value
        {{8}, 0.5f, 1, 4.0f},            // a rate below 1 shrinks it
        {{8}, 0.5f, 3, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.Level) + ", rate " + std::to_string(c.Rate));
        // The exponent is the level minus the last index: for three values, level 4 gives 15 x 1.1
        // x 1.1 = 18.15. The comparison allows for rounding in the repeated factors.
        EXPECT_FLOAT_EQ(Table(c.Values, c.Rate)->Value(c.Level), c.Expected);
    }
}

TEST(UpgradableValue, AnEmptyTableOrANegativeLevelIsAClearError) {
    // std::invalid_argument derives from std::logic_error, so this line would accept either, while
    // the next one insists on the narrower type.
    EXPECT_THROW(Table({}, 1.1f)->Value(0), std::logic_error);
    EXPECT_THROW(Table({1}, 1.1f)->Value(-1), std::invalid_argument);
}

TEST(UpgradableValue, AddAndDeleteKeepTheOrderOfTheOthers) {
    UpgradableValue table;
    table.SetValues({1, 2, 3});
    // The argument is an index, not a value: index 1 removes the 2 and leaves {1, 3}. After the 4
    // is added the size is 3, which makes index 3 the first one out of range.
    table.DeleteValue(1);
    table.AddValue(4);
    EXPECT_EQ(table.Values(), (std::vector<float>{1, 3, 4}));
    EXPECT_THROW(table.DeleteValue(3), std::out_of_range);
    EXPECT_THROW(table.DeleteValue(-1), std::out_of_range);
}

TEST(UpgradableValue, ValuesFromStringReplacesTheValuesWithTheNumbersOfTheText) {
    UpgradableValue table;
    // Starts with more values than the text has numbers, so a fill that only overwrote the front
    // would leave the 95 behind.
    table.SetValues({99, 98, 97, 96, 95});
    table.SetValuesRange("10 12,5 1.000 2e1");
    table.ValuesFromString();
    EXPECT_EQ(table.Values(), (std::vector<float>{10, 12.5f, 1000, 20}));
}

TEST(UpgradableValue, ABadPieceStopsTheFillAndLeavesThePartlyFilledTable) {
    struct Case {
        const char* Text;
        std::vector<float> Left;
        std::size_t BadIndex;
    };
    const Case cases[] = {
        {"1 2 x 4", {1, 2, 0, 0}, 2},
        {"1  2", {1, 0, 0}, 1}, // the empty piece between two spaces
        {"", {0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        UpgradableValue table;
        // Six sevens, more than any case has pieces, show that the old values go before the first
        // number is stored. The table takes one zero per piece and is then filled in order until
        // the bad one: "1 2 x 4" has four pieces, so it becomes {0, 0, 0, 0}, then {1, 2, 0, 0},
        // and stops at index 2.
        table.SetValues({7, 7, 7, 7, 7, 7});
        table.SetValuesRange(c.Text);
        try {
            table.ValuesFromString();
            ADD_FAILURE() << "no error";
        } catch (const NumberTextError& e) {
            EXPECT_EQ(e.Field(), "_valuesRange");
            EXPECT_EQ(e.Index(), c.BadIndex);
        }
        EXPECT_EQ(table.Values(), c.Left);
    }
}

TEST(UpgradableVector, GrowsEachComponentByItsOwnRate) {
    UpgradableVector table;
    table.SetValues({{1, 1, 1}, {1, 2, 4}});
    table.SetValueIncreaseRate({2.0f, 1.0f, 0.5f});
    EXPECT_EQ(table.Value(1), glm::vec3(1, 2, 4));
    // Level 2 is one past the end, so {1, 2, 4} times {2, 1, 0.5} gives {2, 2, 2}. These factors
    // are exact in binary, which is why plain equality works here.
    EXPECT_EQ(table.Value(2), glm::vec3(2, 2, 2));
    EXPECT_EQ(table.Value(3), glm::vec3(4, 2, 1));
    EXPECT_THROW(UpgradableVector().Value(0), std::logic_error);
    EXPECT_THROW(table.Value(-2), std::invalid_argument);
}

TEST(UpgradableVector, ValuesFromStringPairsYAndZAndTheShorterTextRepeatsItsLastNumber) {
    struct Case {
        const char *Y, *Z;
        std::vector<glm::vec3> Values;
    };
    const Case cases[] = {
        {"1 2 3", "7", {{0, 1, 7}, {0, 2, 7}, {0, 3, 7}}},
        {"5", "1 2", {{0, 5, 1}, {0, 5, 2}}},
        {"1,5 2", "-1 -2 -3", {{0, 1.5f, -1}, {0, 2, -2}, {0, 2, -3}}},
        {"4", "4", {{0, 4, 4}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Y) + " / " + c.Z);
        UpgradableVector table;
        // Four old rows are more than any case produces, and their X of 9 must not survive: rows
        // built from text have X = 0. The row count is that of the longer text, so "1,5 2" with
        // three Z numbers uses Y = 2 twice.
        table.SetValues({{9, 9, 9}, {9, 9, 9}, {9, 9, 9}, {9, 9, 9}});
        table.SetYValuesRange(c.Y);
        table.SetZValuesRange(c.Z);
        table.ValuesFromString();
        EXPECT_EQ(table.Values(), c.Values);
    }
}

TEST(UpgradableVector, ABadPieceInEitherTextLeavesTheValuesAsTheyWere) {
    struct Case {
        const char *Y, *Z, *Field;
    };
    const Case cases[] = {
        {"1 2 x", "1", "_YValuesRange"},
        {"1 2", "1 ", "_ZValuesRange"},
        {"", "1", "_YValuesRange"}, // each text needs at least one number
        {"1", "", "_ZValuesRange"},
    };
    const std::vector<glm::vec3> before = {{1, 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Y) + " / " + c.Z);
        UpgradableVector table;
        table.SetValues(before);
        table.SetYValuesRange(c.Y);
        table.SetZValuesRange(c.Z);
        try {
            // Both texts have to parse before the stored rows change. In the second case Y is good
            // and the error comes from the empty piece after the trailing space in Z, yet no Y
            // number may reach the table.
            table.ValuesFromString();
            ADD_FAILURE() << "no error";
        } catch (const NumberTextError& e) {
            EXPECT_EQ(e.Field(), c.Field);
        }
        EXPECT_EQ(table.Values(), before);
    }
}

TEST(UpgradableTables, LoadFromDataFiles) {
    utils_tests::AssetFiles files;
    const auto& value = files.Load<UpgradableValue>("values/coins.json", R"({
      "type": "UpgradableValue",
      "fields": {"_values": [10, 12, 15], "_valueIncreaseRate": 1.1, "_valuesRange": "10 12 15"}
    })");
    EXPECT_FLOAT_EQ(value.Value(3), 16.5f);
    EXPECT_EQ(value.ValuesRange(), "10 12 15");

    const auto& vector = files.Load<UpgradableVector>("values/offsets.json", R"({
      "type": "UpgradableVector",
      "fields": {"_values": [[0, 1, 2]], "_valueIncreaseRate": [1, 2, 3],
                 "_YValuesRange": "1", "_ZValuesRange": "2"}
    })");
    // The single stored row is level 0, so level 1 applies the rates once: {0 x 1, 1 x 2, 2 x 3}.
    EXPECT_EQ(vector.Value(1), glm::vec3(0, 2, 6));
    EXPECT_EQ(vector.YValuesRange(), "1");
    EXPECT_EQ(vector.ZValuesRange(), "2");
}
