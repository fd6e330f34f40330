#include "asset_files.h"
#include "utils/values/mapping_range.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

using Modules::Utils::MappingRange;
using Modules::Utils::MappingRangeEntry;

namespace {

MappingRangeEntry Entry(std::string id, float min, float max, float minValue, float maxValue) {
    return MappingRangeEntry{std::move(id), min, max, minValue, maxValue};
}

std::string Ids(const MappingRange& range) {
    std::string ids;
    for (const MappingRangeEntry& e : range.GetEntries())
        ids += e.Id;
    return ids;
}

} // namespace

TEST(MappingRange, MapsAValueInTheEntryWithTheGreatestMinBelowItClampedToItsInterval) {
    MappingRange range;
    range.AddEntry(Entry("B", 10, 20, 1, 3));
    range.AddEntry(Entry("A", 0, 10, 0, 1));
    struct Case {
        float Value;
        const char* Entry;
        float Mapped;
    };
    const Case cases[] = {
        {5, "A", 0.5f},     {10, "A", 1.0f}, // 10 is not above B's Min
        {10.5f, "B", 1.1f}, {15, "B", 2.0f},
        {20, "B", 3.0f},    {25, "B", 3.0f}, // above the last Max: the last MaxValue
        {0, "A", 0.0f},     {-5, "A", 0.0f}, // below every Min: the first MinValue
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(range.GetRange(c.Value).Id, c.Entry);
        EXPECT_FLOAT_EQ(range.GetRangedValue(c.Value), c.Mapped);
    }
}

TEST(MappingRange, AnEntryMapsFallingOutputsAndAReversedIntervalClampsToMax) {
    EXPECT_FLOAT_EQ(Entry("", 0, 4, 10, 2).GetRangedValue(1), 8.0f);
    EXPECT_FLOAT_EQ(Entry("", 0, 4, 10, 2).GetRangedValue(9), 2.0f);
    // Min above Max: the larger of Min and x, then the smaller of that and Max, is always Max.
    EXPECT_FLOAT_EQ(Entry("", 4, 0, 1, 5).GetRangedValue(2), 5.0f);
}

TEST(MappingRange, AnEntryOfOnePointMapsEveryValueToItsMinValue) {
    const MappingRangeEntry point = Entry("P", 4, 4, 7, 9);
    for (float value : {3.0f, 4.0f, 5.0f})
        EXPECT_EQ(point.GetRangedValue(value), 7.0f) << value;
}

TEST(MappingRange, KeepsEntriesSortedByMinAndEqualMinsInTheOrderTheyCame) {
    MappingRange range;
    range.AddEntry(Entry("a", 5, 6, 0, 1));
    range.AddEntry(Entry("b", 5, 7, 0, 1));
    range.AddEntry(Entry("c", 0, 1, 0, 1)); // a smaller Min than all: to the front
    EXPECT_EQ(Ids(range), "cab");
    range.AddEntry(Entry("d", 5, 9, 0, 1));
    range.AddEntry(Entry("e", 0, 2, 0, 1));
    EXPECT_EQ(Ids(range), "ceabd");
    range.DeleteEntry(2);
    EXPECT_EQ(Ids(range), "cebd");
    EXPECT_THROW(range.DeleteEntry(4), std::out_of_range);
}

TEST(MappingRange, AnUnsortedFileIsWalkedInItsOwnOrderUntilSorted) {
    utils_tests::AssetFiles files;
    auto& range = files.Load<MappingRange>("ranges/speed.json", R"({
      "type": "MappingRange",
      "fields": {"_entries": [
        {"Id": "B", "Min": 10, "Max": 20, "MinValue": 1, "MaxValue": 3},
        {"Id": "A", "Min": 0, "Max": 10, "MinValue": 0, "MaxValue": 1},
        {"Id": "B2", "Min": 10, "Max": 30, "MinValue": 5, "MaxValue": 6}
      ]}
    })");
    // The last entry in stored order whose Min is below the value wins, whatever the order.
    EXPECT_EQ(range.GetRange(15).Id, "B2");
    EXPECT_EQ(range.GetRange(5).Id, "A");
    EXPECT_EQ(range.GetRange(-1).Id, "B") << "no Min below: the first stored entry";
    range.Sort();
    EXPECT_EQ(Ids(range), "ABB2");
    EXPECT_EQ(range.GetRange(-1).Id, "A");
}

TEST(MappingRange, GetRangeWithNoEntriesIsAClearError) {
    MappingRange range;
    range.Sort(); // nothing to sort is fine
    EXPECT_THROW(range.GetRange(1), std::logic_error);
    EXPECT_THROW(range.GetRangedValue(1), std::logic_error);
}
