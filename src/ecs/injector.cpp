/*
 * Looks up a system's services by exact type and words the error for a required one that is
 * absent.
 */
#include "ecs/injector.h"

#include "ecs/systems.h"

namespace ecs {

void* Injector::Find(const std::type_info& type) const {
    const auto found = _services->find(std::type_index(type));
    // A null result makes the required form throw, while Optional hands it to the system as it is.
    return found == _services->end() ? nullptr : found->second;
}

void Injector::ThrowMissing(const std::type_info& type) const {
    const std::string name = detail::Demangle(type.name());
    throw EcsError("system '" + std::string(_system->Name()) + "' needs a service of type '" + name +
                   "', but neither its group nor a parent group has one; register it with Inject<" + name +
                   ">(...) before Init, or ask for it with Injector::Optional");
}

} // namespace ecs
