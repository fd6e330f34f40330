#pragma once
#include <stdexcept>

namespace ecs {

// Every misuse the library detects (dead handles, a destroyed world, a missing service, systems
// that leave empty entities behind) is reported with this type.
class EcsError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

} // namespace ecs
