#pragma once

namespace Modules::Utils {

// The entity is destroyed by TimedDestructorSystem once this many seconds of game time have passed.
struct DestroyTag {
    float DestroyTime = 0.0f;
};

} // namespace Modules::Utils
