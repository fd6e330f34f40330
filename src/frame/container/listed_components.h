#pragma once
// The entries of data-set lists (installers, components), and the errors for bad entries.
#include "platform/core/object.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Modules::Root::ContainerComponentModel {

class IContainer;

// `owner` and `list` say where an entry sits, e.g. "MonoContainer on 'Shop'" and "_monoComponents".
[[noreturn]] void ThrowEmptyEntry(const std::string& owner, const char* list, std::size_t index);

// Throws InvalidComponentCast for an entry that is not an IComponent, std::logic_error for an empty one.
void RegisterListedComponent(platform::Object* entry, const std::string& owner, const char* list,
                             std::size_t index, IContainer& container);

template <class T>
void RegisterListedComponents(const std::vector<platform::Ref<T>>& entries, const std::string& owner,
                              const char* list, IContainer& container) {
    // Indexes: a registration may add to the list it came from.
    for (std::size_t i = 0; i < entries.size(); ++i)
        RegisterListedComponent(entries[i].Get(), owner, list, i, container);
}

// Authoring errors are not guarded beyond this: an empty entry is reported, never dereferenced.
template <class T>
T& ListedEntry(const std::vector<platform::Ref<T>>& entries, std::size_t index, const std::string& owner,
               const char* list) {
    T* entry = entries[index].Get();
    if (!entry)
        ThrowEmptyEntry(owner, list, index);
    return *entry;
}

} // namespace Modules::Root::ContainerComponentModel
