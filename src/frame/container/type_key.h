#pragma once
// TypeKey: a C++ type used as a service key. Two keys are equal when they name exactly the same type
// (cv-qualifiers dropped); a class and its bases are different keys. Made on the main thread only
// (names are interned in an unlocked table).
#include <cstddef>
#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Modules::Root::ContainerComponentModel {

class TypeKey {
public:
    template <class T> static TypeKey Of() {
        // Demangling costs an allocation, so each type's key is made once.
        static const TypeKey key = FromTypeInfo(typeid(T));
        return key;
    }
    static TypeKey FromTypeInfo(const std::type_info& type);

    std::type_index Index() const { return _index; }
    // The demangled name with its namespaces, e.g. "Modules::Currency::WalletsFacade".
    const std::string& FullName() const { return *_fullName; }

    bool operator==(const TypeKey& other) const { return _index == other._index; }

private:
    TypeKey(std::type_index index, const std::string& fullName) : _index(index), _fullName(&fullName) {}

    std::type_index _index;
    const std::string* _fullName; // interned for the life of the program, so keys copy cheaply
};

} // namespace Modules::Root::ContainerComponentModel

template <> struct std::hash<Modules::Root::ContainerComponentModel::TypeKey> {
    std::size_t operator()(const Modules::Root::ContainerComponentModel::TypeKey& key) const noexcept {
        return std::hash<std::type_index>()(key.Index());
    }
};
