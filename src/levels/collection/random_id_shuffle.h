#pragma once
// RandomIDShuffle: a permutation of 0 .. amount - 1 handed out one shuffle position at a time, drawn
// again at the start of every cycle of `amount` positions. Only the position handed out last and its
// entry are kept in the preference store, so after a restart that position gives the same entry
// again while the rest of its cycle is drawn anew (an entry can then come twice in that cycle).
//
// The draw and the seam rule in Shuffle() are part of the game's behaviour: players' stored positions
// and replays depend on them, so they must not be "improved" into a textbook shuffle.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class IPreferenceStore;
class Random;
} // namespace platform

namespace Modules::LevelSpawner {

class RandomIDShuffle {
public:
    static constexpr const char* LAST_ID_VALUE_SAVE_KEY = "M_QZ_SHUFFLE_last_id_value_";
    static constexpr const char* LAST_VALUE_SAVE_KEY = "M_QZ_SHUFFLE_last_value_";

    // Restores the stored position when both keys exist, else draws a fresh permutation; writes
    // nothing. Throws std::invalid_argument when amount < 1. Both references must outlive this object.
    RandomIDShuffle(std::string saveKey, int32_t amount, platform::IPreferenceStore& prefs,
                    platform::Random& random);

    // The permutation entry for shuffle position `id` (id >= 0); stores the position and its entry.
    int32_t Get(int32_t id);

    void Shuffle();
    // Only the constructor calls this; a stored entry that does not fit keeps the fresh order.
    void Load();
    bool HasSave() const;
    // Writes Current and its entry, then flushes the store.
    void Save();

    std::string LastIdKey() const { return LAST_ID_VALUE_SAVE_KEY + _saveKey; }
    std::string LastValueKey() const { return LAST_VALUE_SAVE_KEY + _saveKey; }
    int32_t Amount() const { return static_cast<int32_t>(IDS.size()); }

    // The position handed out last by Get, or restored by Load.
    int32_t Current = 0;
    std::vector<int32_t> IDS;

private:
    int32_t Slot(int32_t id) const { return id % Amount(); }

    std::string _saveKey;
    platform::IPreferenceStore& _prefs;
    platform::Random& _random;
};

// The one shuffled lookup of the levels collection and the additive-scene list, past their first
// pass (id at or beyond the list's length): the index, not yet wrapped to the list, of the entry for
// level number `id` when the entries from `shuffleStart` on are shuffled by `shuffle`.
int64_t ShuffledIndex(int32_t id, int32_t shuffleStart, RandomIDShuffle& shuffle);

} // namespace Modules::LevelSpawner
