#pragma once
// The game's random numbers. Our own generator and our own mappings to ranges (not the standard
// library's distributions, whose results differ between standard libraries), so a seed gives the
// same numbers on every platform and compiler: headless runs and their reports replay exactly.
#include <cstdint>

namespace platform {

class Random {
public:
    explicit Random(uint64_t seed = 0x5EED) { Seed(seed); }

    void Seed(uint64_t seed);

    // 32 uniformly random bits.
    uint32_t NextUInt();
    float Value(); // [0, 1], both ends included
    float Range(float minInclusive, float maxInclusive);
    int Range(int minInclusive, int maxExclusive); // max <= min returns min

private:
    uint32_t _state[4];
};

// Maps the top 24 bits of `bits` evenly onto [0, 1]: 0 gives exactly 0, all ones exactly 1.
float UnitFromBits(uint32_t bits);

} // namespace platform
