#pragma once
// ResultWords: what the result screens say, by how the race went. A table of entries a designer
// orders from the most particular to the most general; the first entry whose conditions hold
// gives the title and the line. A margin that cannot be told (a racer that never moved) counts as
// farther than any limit.
#include "platform/core/data_asset.h"
#include "platform/core/fields.h"

#include <optional>
#include <string>
#include <vector>

namespace Modules::CT {

enum class ResultOutcome : int32_t { Any = 0, Won = 1, Lost = 2 };

struct ResultWordsEntry {
    std::string Id; // the designer's label; nothing reads it
    ResultOutcome Outcome = ResultOutcome::Any;
    bool LastOnly = false;     // only for a player who came last of two or more
    float MarginFrom = 0.0f;   // seconds: the margin is at least this
    float MarginBelow = -1.0f; // seconds: the margin is less than this; below 0, no upper limit
    std::string Title;
    std::string Line; // blanks: {place} ("2nd"), {racers}, {margin} (seconds, one decimal)

    void Fields(platform::FieldVisitor& v) {
        v("Id", Id);
        v("Outcome", Outcome);
        v("LastOnly", LastOnly);
        v("MarginFrom", MarginFrom);
        v("MarginBelow", MarginBelow);
        v("Title", Title);
        v("Line", Line);
    }
    bool Holds(bool won, bool last, std::optional<float> margin) const;
};

struct ResultWording {
    std::string Title;
    std::string Line;
};

class ResultWords final : public platform::DataAsset {
    SB_OBJECT(ResultWords)
public:
    void Fields(platform::FieldVisitor& v) override { v("_entries", _entries); }
    // The words of the first entry that holds; none when no entry does.
    std::optional<ResultWording> For(bool won, int place, int racers, std::optional<float> margin) const;
    std::vector<ResultWordsEntry>& Entries() { return _entries; }

private:
    std::vector<ResultWordsEntry> _entries;
};

} // namespace Modules::CT

template <> struct platform::EnumNames<Modules::CT::ResultOutcome> {
    static constexpr EnumName Names[] = {{"Any", 0}, {"Won", 1}, {"Lost", 2}};
};
