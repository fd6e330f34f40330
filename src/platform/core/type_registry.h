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
    template <class T> void Register() {
        Add(T::StaticTypeName(), [] { return std::unique_ptr<Object>(std::make_unique<T>()); });
    }
    void Add(std::string name, std::function<std::unique_ptr<Object>()> factory);
    bool Has(std::string_view name) const;
    // A new default object of that type, or nullptr when the name is unknown.
    std::unique_ptr<Object> Create(std::string_view name) const;
    std::vector<std::string> Names() const;

private:
    std::map<std::string, std::function<std::unique_ptr<Object>()>, std::less<>> _factories;
};

} // namespace platform
