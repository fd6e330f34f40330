#include "levels/collection/random_id_shuffle.h"

#include "platform/prefs/preference_store.h"
#include "platform/random/random.h"

#include <numeric>
#include <stdexcept>
#include <utility>

namespace Modules::LevelSpawner {

RandomIDShuffle::RandomIDShuffle(std::string saveKey, int32_t amount, platform::IPreferenceStore& prefs,
                                 platform::Random& random)
    : _saveKey(std::move(saveKey)), _prefs(prefs), _random(random) {
    if (amount < 1)
        throw std::invalid_argument("level shuffle '" + _saveKey + "' needs at least one entry, got " +
                                    std::to_string(amount));
    const bool hasSave = HasSave();
    IDS.resize(static_cast<std::size_t>(amount));
    std::iota(IDS.begin(), IDS.end(), 0);
    Current = 0;
    if (hasSave)
        Load();
    else
        Shuffle();
}

int32_t RandomIDShuffle::Get(int32_t id) {
    if (id < 0)
        throw std::out_of_range("level shuffle '" + _saveKey + "': negative position " + std::to_string(id));
    if (id != Current && Slot(id) == 0)
        Shuffle();
    Current = id;
    Save();
    return IDS[Slot(Current)];
}

void RandomIDShuffle::Shuffle() {
    const int32_t amount = Amount();
    const int32_t last = IDS[amount - 1];
    // Every position swaps with one drawn over the whole array, in this order: the sequence of draws
    // decides every permutation the game has ever handed out for a seed.
    for (int32_t i = 0; i < amount; ++i) {
        const int32_t j = _random.Range(0, amount);
        std::swap(IDS[i], IDS[j]);
    }
    // A new cycle never opens with the entry that closed the previous array, so the level just
    // played last does not come straight again across the seam.
    if (IDS[0] == last)
        std::swap(IDS[0], IDS[amount - 1]);
}

void RandomIDShuffle::Load() {
    const int32_t a = _prefs.GetInt(LastIdKey(), 0);
    const int32_t b = _prefs.GetInt(LastValueKey(), 0);
    // Only the stored position and its entry were kept; the rest of that cycle is drawn anew.
    Shuffle();
    // A negative stored position cannot come from Get; it is treated like an entry that does not fit.
    if (a < 0)
        return;
    for (int32_t i = 0; i < Amount(); ++i) {
        if (IDS[i] == b) {
            std::swap(IDS[i], IDS[Slot(a)]);
            Current = a;
            return;
        }
    }
    // The entry is not below amount (the list got shorter since): keep the fresh order from 0.
}

bool RandomIDShuffle::HasSave() const {
    return _prefs.HasKey(LastIdKey()) && _prefs.HasKey(LastValueKey());
}

void RandomIDShuffle::Save() {
    _prefs.SetInt(LastIdKey(), Current);
    _prefs.SetInt(LastValueKey(), IDS[Slot(Current)]);
    _prefs.Save();
}

int64_t ShuffledIndex(int32_t id, int32_t shuffleStart, RandomIDShuffle& shuffle) {
    // Before the shuffle start only during the first pass, which the callers answer themselves.
    const int32_t position = id < shuffleStart ? id : id - shuffleStart;
    return static_cast<int64_t>(shuffle.Get(position)) + shuffleStart;
}

} // namespace Modules::LevelSpawner
