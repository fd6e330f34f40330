/*
 * Maps a level number to a scene name and converts the scene list to and from one text line. Init
 * must come before the first lookup past the end of the list, because it builds the shuffle used
 * there. Lookups end in Wrapped, which rejects an empty list or a negative index.
 */
#include "levels/additive/additive_scene_mode_spawn_config.h"

#include <stdexcept>

namespace Modules::LevelSpawner {

namespace {
// Everything std::isspace counts, so a name pasted with a stray form feed or vertical tab still trims.
constexpr const char* WHITE_SPACE = " \t\n\v\f\r";
} // namespace

void AdditiveSceneModeSpawnConfig::Fields(platform::FieldVisitor& v) {
    v("SwitchMode", SwitchMode);
    v("_shuffleStartId", _shuffleStartId);
    v("SceneNames", SceneNames);
}

void AdditiveSceneModeSpawnConfig::Init(platform::IPreferenceStore& prefs, platform::Random& random) {
    const int32_t count = static_cast<int32_t>(SceneNames.size());
    if (count == 0)
        throw std::invalid_argument(Describe() + " has no SceneNames: it needs at least one level scene");
    // The shuffle needs at least one entry. With 5 scenes a start of 2 leaves 3 to shuffle, while
    // a start of 5 leaves none and falls back to shuffling all 5.
    if (count - _shuffleStartId <= 0)
        _shuffleStartId = 0;
    randomIDShuffle =
        std::make_unique<RandomIDShuffle>(SHUFFLE_SAVE_KEY, count - _shuffleStartId, prefs, random);
}

std::string AdditiveSceneModeSpawnConfig::GetWithShuffle(int id) {
    const int n = static_cast<int>(SceneNames.size());
    if (id < n)
        return Wrapped(id);
    if (!randomIDShuffle)
        throw std::logic_error(Describe() + " was asked for a shuffled scene before Init");
    // With 5 scenes and a start of 2, level 5 asks for position 3. If the shuffle answers 1, the
    // index is 1 + 2 = 3, so scenes 0 and 1 do not come back after the first pass.
    return Wrapped(ShuffledIndex(id, _shuffleStartId, *randomIDShuffle));
}

std::string AdditiveSceneModeSpawnConfig::Describe() const {
    return "AdditiveSceneModeSpawnConfig '" + AssetPath() + "'";
}

const std::string& AdditiveSceneModeSpawnConfig::Wrapped(int64_t index) const {
    if (SceneNames.empty())
        throw std::logic_error(Describe() + " has no SceneNames");
    // A level number from a damaged store, or a shuffle start authored below 0.
    if (index < 0)
        throw std::out_of_range(Describe() + ": negative scene index " + std::to_string(index));
    return SceneNames[static_cast<std::size_t>(index % static_cast<int64_t>(SceneNames.size()))];
}

std::string AdditiveSceneModeSpawnConfig::ToConfigString() const {
    std::string out;
    for (const std::string& name : SceneNames)
        out += name + ";";
    return out;
}

// Init sizes the shuffle from the list, so names must be applied before it for the cycle to cover
// them.
void AdditiveSceneModeSpawnConfig::ApplyConfigFromString(const std::string& from) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // The <= gives the text after the last ';' its own turn: "A; B;" yields A, B and an empty
    // piece that is dropped, then start passes the size and the loop ends.
    while (start <= from.size()) {
        std::size_t end = from.find(';', start);
        if (end == std::string::npos)
            end = from.size();
        std::string piece = from.substr(start, end - start);
        const auto first = piece.find_first_not_of(WHITE_SPACE);
        const auto last = piece.find_last_not_of(WHITE_SPACE);
        if (first != std::string::npos)
            names.push_back(piece.substr(first, last - first + 1));
        start = end + 1;
    }
    if (!names.empty())
        SceneNames = std::move(names);
}

} // namespace Modules::LevelSpawner
