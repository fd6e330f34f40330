#include "gameplay/ai/pace_rules.h"

#include <algorithm>

namespace Modules::CT {

namespace {
// 0 at `from`, 1 at `full` and beyond; a `full` not past `from` means the whole share at once.
float Ramp(float distance, float from, float full) {
    if (distance <= from)
        return 0.0f;
    if (full <= from)
        return 1.0f;
    return std::min(1.0f, (distance - from) / (full - from));
}
} // namespace

void PaceRules::Fields(platform::FieldVisitor& v) {
    v("CatchUp", CatchUp);
    v("CloseTo", CloseTo);
    v("FullPullAt", FullPullAt);
    v("EaseOff", EaseOff);
    v("EaseFrom", EaseFrom);
    v("FullEaseAt", FullEaseAt);
    v("Spread", Spread);
    v("Luck", Luck);
    v("ThinkFloor", ThinkFloor);
}

PaceRules PaceRules::Unset() {
    return {-1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f, -1.0f};
}

PaceRules PaceRules::Or(const PaceRules& fallback) const {
    auto pick = [](float own, float other) {
        return own < 0.0f ? other : own;
    };
    return {pick(CatchUp, fallback.CatchUp),       pick(CloseTo, fallback.CloseTo),
            pick(FullPullAt, fallback.FullPullAt), pick(EaseOff, fallback.EaseOff),
            pick(EaseFrom, fallback.EaseFrom),     pick(FullEaseAt, fallback.FullEaseAt),
            pick(Spread, fallback.Spread),         pick(Luck, fallback.Luck),
            pick(ThinkFloor, fallback.ThinkFloor)};
}

float PaceRules::Thinking(float draw, float scale) const {
    return std::max(draw * scale, std::min(draw, ThinkFloor));
}

float PaceRules::Reach(float lead) const {
    if (lead > 0.0f && CatchUp > 0.0f)
        return Ramp(lead, std::max(0.0f, CloseTo), FullPullAt);
    if (lead < 0.0f && EaseOff > 0.0f)
        return -Ramp(-lead, std::max(0.0f, EaseFrom), FullEaseAt);
    return 0.0f;
}

float PaceRules::Factor(float lead) const {
    const float reach = Reach(lead);
    if (reach > 0.0f)
        return 1.0f + std::clamp(CatchUp, 0.0f, MAX_CATCH_UP) * reach;
    return 1.0f + std::clamp(EaseOff, 0.0f, MAX_EASE_OFF) * reach;
}

float PaceRules::ThinkScale(int rank, int count, float draw) const {
    const float spread = std::clamp(Spread, 0.0f, MAX_SPREAD);
    const float luck = 1.0f + std::clamp(Luck, 0.0f, MAX_LUCK) * std::clamp(draw, -1.0f, 1.0f);
    if (count <= 1)
        return luck;
    const float place = static_cast<float>(std::clamp(rank, 0, count - 1)) / static_cast<float>(count - 1);
    return (1.0f - spread + 2.0f * spread * place) * luck;
}

} // namespace Modules::CT
