#include "gameplay/hud/result_words.h"

#include "gameplay/hud/race_order.h"
#include "utils/text/fill_text.h"

#include <cmath>
#include <cstdio>

namespace Modules::CT {

bool ResultWordsEntry::Holds(bool won, bool last, std::optional<float> margin) const {
    if ((Outcome == ResultOutcome::Won && !won) || (Outcome == ResultOutcome::Lost && won))
        return false;
    if (LastOnly && !last)
        return false;
    if (!margin)
        return MarginBelow < 0.0f;
    return *margin >= MarginFrom && (MarginBelow < 0.0f || *margin < MarginBelow);
}

std::optional<ResultWording> ResultWords::For(bool won, int place, int racers,
                                              std::optional<float> margin) const {
    const bool last = racers >= 2 && place >= racers;
    for (const ResultWordsEntry& entry : _entries) {
        if (!entry.Holds(won, last, margin))
            continue;
        char seconds[32] = "";
        if (margin)
            std::snprintf(seconds, sizeof seconds, "%.1f", std::abs(*margin));
        return ResultWording{entry.Title, Utils::FillText(entry.Line, {{"place", Ordinal(place)},
                                                                       {"racers", std::to_string(racers)},
                                                                       {"margin", seconds}})};
    }
    return std::nullopt;
}

} // namespace Modules::CT
