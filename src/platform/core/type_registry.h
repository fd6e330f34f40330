#pragma once
// TypeRegistry: type name -> factory, for every behaviour and data asset type that data files name.
// Each module registers its types from one function (e.g. `RegisterAppTypes(TypeRegistry&)`).
#include "platform/core/object.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class TypeRegistry {
public:
    using Factory = std::function<std::unique_ptr<Object>()>;

    template <class T> void Register() {
        Add(T::StaticTypeName(), [] { return std::unique_ptr<Object>(std::make_unique<T>()); });
    }
    void Add(std::string name, Factory factory);
    bool Has(std::string_view name) const;
    // A new default object of that type, or nullptr when the name is unknown.
    std::unique_ptr<Object> Create(std::string_view name) const;
    // The factory of that type, or nullptr, for callers that make many objects of few types; it
    // lives as long as the registry.
    const Factory* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, Factory, std::less<>> _factories;
};

} // namespace platform
