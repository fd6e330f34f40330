/*
 * Turns a level number into a catalogue address. Numbers inside the list are answered in play
 * order under every strategy, and only those past the end reach the shuffle or the random
 * generator, which Init must have set up. Each path finishes in Wrapped, the one place that reads
 * the list.
 */
#include "levels/collection/levels_collection.h"

#include "platform/core/engine.h"
#include "platform/prefs/preference_store.h"
#include "platform/random/random.h"

#include <stdexcept>

namespace Modules::LevelSpawner {

void LevelsCollection::Init(platform::IPreferenceStore& prefs, platform::Random& random) {
    if (Levels.empty())
        throw std::invalid_argument(Describe() +
                                    " has no levels: add at least one catalogue address to Levels");
    if (Length() - _shuffleStartId <= 0)
        _shuffleStartId = 0;
    // The shuffle gets this same generator, so random picks and shuffles draw from one sequence.
    _random = &random;
    randomIDShuffle =
        std::make_unique<RandomIDShuffle>(SHUFFLE_SAVE_KEY, Length() - _shuffleStartId, prefs, random);
}

void LevelsCollection::Init(platform::Engine& engine) {
    Init(engine.Prefs(), engine.GetRandom());
}

std::string LevelsCollection::Get(int32_t id) {
    switch (_overfillStrategy) {
    case OverfillStrategy::PureRandom:
        return GetWithRandomOverFill(id);
    case OverfillStrategy::Shuffled:
        return GetWithShuffle(id);
    default:
        // Loop, and any value a data file may hold that names no strategy.
        return Wrapped(id);
    }
}

std::string LevelsCollection::GetWithShuffle(int32_t id) {
    // The first pass never touches the shuffle, so it works without Init and stores no position.
    if (id < Length())
        return Wrapped(id);
    if (!randomIDShuffle)
        throw std::logic_error(Describe() + " was asked for a shuffled level before Init");
    // With 4 levels and a start of 1, level 4 asks for position 3, the opening of a cycle of 3. An
    // answer of 2 gives index 3. The lookup also saves that position in the preference store.
    return Wrapped(ShuffledIndex(id, _shuffleStartId, *randomIDShuffle));
}

std::string LevelsCollection::GetWithRandomOverFill(int32_t id) {
    if (id < Length())
        return Wrapped(id);
    return GetRandom();
}

std::string LevelsCollection::GetRandom() {
    platform::Random& random = GetRandomSource();
    // The upper bound is exclusive, so the draw lands on 0 to Length() - 1.
    return Wrapped(random.Range(0, Length()));
}

std::string LevelsCollection::Describe() const {
    if (!AssetPath().empty())
        return "levels collection '" + AssetPath() + "'";
    if (!Name().empty())
        return "levels collection '" + Name() + "'";
    return "levels collection (made in code, unnamed)";
}

const std::string& LevelsCollection::Wrapped(int64_t index) const {
    if (Levels.empty())
        throw std::logic_error(Describe() + " has no levels");
    if (index < 0)
        throw std::out_of_range(Describe() + ": negative level index " + std::to_string(index));
    // The modulo is what makes Loop repeat: with 4 levels, number 9 gives entry 1.
    return Levels[static_cast<std::size_t>(index % Length())];
}

platform::Random& LevelsCollection::GetRandomSource() const {
    if (!_random)
        throw std::logic_error(Describe() + " was asked for a random level before Init");
    return *_random;
}

} // namespace Modules::LevelSpawner
