/*
 * Registers one entry of a data-set list with a container, or throws an error that names the
 * entry's owner, list and index.
 */
#include "frame/container/listed_components.h"

#include "frame/container/i_component.h"
#include "frame/container/invalid_component_cast.h"

#include <stdexcept>

namespace Modules::Root::ContainerComponentModel {

namespace {

// With owner "MonoContainer on 'Shop'", list "_monoComponents" and index 2 the text is
// "_monoComponents[2] of the MonoContainer on 'Shop'".
std::string Where(const std::string& owner, const char* list, std::size_t index) {
    return std::string(list) + "[" + std::to_string(index) + "] of the " + owner;
}

} // namespace

void ThrowEmptyEntry(const std::string& owner, const char* list, std::size_t index) {
    throw std::logic_error(Where(owner, list, index) + " is empty (unset, or its object is gone)");
}

void RegisterListedComponent(platform::Object* entry, const std::string& owner, const char* list,
                             std::size_t index, IContainer& container) {
    // Must come before the cast: a null entry casts to null too, and the message below would then
    // read its name.
    if (!entry)
        ThrowEmptyEntry(owner, list, index);
    auto* component = dynamic_cast<IComponent*>(entry);
    if (!component)
        throw InvalidComponentCast(
            Where(owner, list, index) + " is '" + entry->Name() + "', a " + entry->TypeName() +
            ", which is not an IComponent: remove it from the list or make its type one");
    component->Register(container);
}

} // namespace Modules::Root::ContainerComponentModel
