#pragma once
// MappingRange: input intervals mapped linearly onto output intervals, for turning a number (a
// speed, a distance, a score) into a tuned value. Entries are kept ordered by Min, ascending; a
// value belongs to the entry with the greatest Min strictly below it, or to the first entry when no
// Min is below it, and is clamped to that entry's interval before it is mapped.
#include "platform/core/data_asset.h"
#include "platform/core/fields.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Modules::Utils {

// One interval [Min, Max] mapped onto [MinValue, MaxValue]. Max should differ from Min: an entry
// with Max equal to Min maps every value to its MinValue. Min may be above Max: the value is then
// clamped to Max.
struct MappingRangeEntry {
    std::string Id; // the designer's label; nothing reads it
    float Min = 0.0f;
    float Max = 1.0f;
    float MinValue = 0.0f;
    float MaxValue = 1.0f;

    void Fields(platform::FieldVisitor& v) {
        v("Id", Id);
        v("Min", Min);
        v("Max", Max);
        v("MinValue", MinValue);
        v("MaxValue", MaxValue);
    }
    // `result` clamped to [Min, Max] (larger of Min and result, then smaller of that and Max),
    // mapped linearly from [Min, Max] onto [MinValue, MaxValue].
    float GetRangedValue(float result) const;
};

class MappingRange final : public platform::DataAsset {
    SB_OBJECT(MappingRange)
public:
    void Fields(platform::FieldVisitor& v) override { v("_entries", _entries); }

    // Appends, then sorts: an entry with a smaller Min than all others goes to the front.
    void AddEntry(MappingRangeEntry entry);
    // Removes the entry at `index` of the current order, then sorts; std::out_of_range for a bad index.
    void DeleteEntry(int32_t index);
    const std::vector<MappingRangeEntry>& GetEntries() const { return _entries; }
    // By Min, ascending; entries with equal Min keep their order.
    void Sort();
    // Walks the entries in their stored order: the first one, unless a later one has a Min strictly
    // below `value`, then the last such. Throws std::logic_error, naming the asset, when there are no
    // entries. The reference lasts until the entries change.
    const MappingRangeEntry& GetRange(float value) const;
    float GetRangedValue(float value) const { return GetRange(value).GetRangedValue(value); }

private:
    std::vector<MappingRangeEntry> _entries;
};

} // namespace Modules::Utils
