#pragma once
// ILevelCheck: what the game asks of a level before it is put on screen. The level spawner refuses
// a level it finds a problem with (as a failed load, named in the log) rather than start a race
// that can never end. Registered on the systems by the game (Inject<ILevelCheck>); optional.
#include <string>

namespace platform {
class Template;
}

namespace Modules::LevelSpawner {

class ILevelCheck {
public:
    virtual ~ILevelCheck() = default;
    // Empty when the level can be played; else what is wrong, in a few words.
    virtual std::string Problem(const platform::Template& level) const = 0;
};

} // namespace Modules::LevelSpawner
