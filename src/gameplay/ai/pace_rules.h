#pragma once
// How the opponents pace a race, in numbers a designer reads: a rubber band that lets an opponent
// behind the player close up and makes one far ahead ease off, and a spread of skill that gives the
// field a leader and a straggler. Leads are world units along the track (the player's z less the
// opponent's); shares are parts of the speed the opponent's form has on its ground.
#include "platform/core/fields.h"

namespace Modules::CT {

struct PaceRules {
    // Catching up: an opponent more than CloseTo behind the player goes faster than its form by up
    // to CatchUp (0.1 = 10 %), the full share from FullPullAt behind. It never pulls nearer than
    // CloseTo, so the band alone never puts an opponent level with the player.
    float CatchUp = 0.0f;
    float CloseTo = 0.0f;
    float FullPullAt = 0.0f;
    // Easing off: an opponent more than EaseFrom ahead of the player goes slower than its form by up
    // to EaseOff, the full share from FullEaseAt ahead. It always keeps moving (EaseOff < 1).
    float EaseOff = 0.0f;
    float EaseFrom = 0.0f;
    float FullEaseAt = 0.0f;
    // Skill: the opponents' thinking times are scaled from 1 - Spread (the leader) to 1 + Spread
    // (the straggler), evenly over the field; 0 gives everyone the level's own times.
    float Spread = 0.0f;
    // The field's luck of the race: each race draws one share from -Luck to +Luck, and the whole
    // field thinks that much slower (or faster) than its skill says. It is what makes a round a
    // contest rather than a threshold: the same player wins some and loses some.
    float Luck = 0.0f;
    // Seconds: skill and luck never make a thinking time shorter than this (nor than the level's
    // own draw), so the quickest field still leaves a player who switches at once ahead.
    float ThinkFloor = 0.0f;

    // Largest shares a level may state: beyond them the band would decide the race on its own.
    static constexpr float MAX_CATCH_UP = 0.5f;
    static constexpr float MAX_EASE_OFF = 0.8f;
    static constexpr float MAX_SPREAD = 0.9f;
    static constexpr float MAX_LUCK = 0.9f;

    void Fields(platform::FieldVisitor& v);
    // Every field unset (negative): a level's template that states only some of them.
    static PaceRules Unset();
    // A thinking time `draw` of the level's, for an opponent of skill `scale`.
    float Thinking(float draw, float scale) const;
    // These rules with each unset field taken from `fallback`.
    PaceRules Or(const PaceRules& fallback) const;
    // The factor on the opponent's speed for the player's `lead` over it: 1 + CatchUp at most,
    // 1 - EaseOff at least (shares beyond the largest allowed are held to them).
    float Factor(float lead) const;
    // How far the band acts at that lead, from -1 (full ease-off) through 0 (off) to 1 (full pull).
    float Reach(float lead) const;
    // The thinking-time scale of the opponent ranked `rank` (0: the leader) in a field of `count`,
    // in a race whose luck is `draw` (from -1 to 1, of Luck).
    float ThinkScale(int rank, int count, float draw = 0.0f) const;
};

} // namespace Modules::CT
