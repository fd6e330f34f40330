#pragma once
// What a levels collection hands out for a level number at or past the end of its list.
#include "platform/core/fields.h"

#include <cstdint>

namespace Modules::LevelSpawner {

enum class OverfillStrategy : int32_t {
    Loop = 0,       // start again at the first entry (level number mod length)
    PureRandom = 1, // any entry, drawn anew on every request
    Shuffled = 2,   // the next entry of a shuffled cycle over the entries from the shuffle start on
};

} // namespace Modules::LevelSpawner

template <> struct platform::EnumNames<Modules::LevelSpawner::OverfillStrategy> {
    static constexpr EnumName Names[] = {{"Loop", 0}, {"PureRandom", 1}, {"Shuffled", 2}};
};
