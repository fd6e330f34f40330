/*
 * Keeps factories in an ordered map keyed by type name; its transparent comparison lets lookups
 * take a string_view without building a string, and Names comes out sorted.
 */
#include "platform/core/type_registry.h"

namespace platform {

void TypeRegistry::Add(std::string name, Factory factory) {
    // Adding a name a second time replaces the factory held under it.
    _factories[std::move(name)] = std::move(factory);
}

bool TypeRegistry::Has(std::string_view name) const {
    return _factories.find(name) != _factories.end();
}

std::unique_ptr<Object> TypeRegistry::Create(std::string_view name) const {
    auto it = _factories.find(name);
    return it == _factories.end() ? nullptr : it->second();
}

const TypeRegistry::Factory* TypeRegistry::Find(std::string_view name) const {
    auto it = _factories.find(name);
    return it == _factories.end() ? nullptr : &it->second;
}

std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> names;
    for (auto& [name, factory] : _factories)
        names.push_back(name);
    return names;
}

} // namespace platform
