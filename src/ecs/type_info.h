#pragma once
#include <cstddef>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace ecs::detail {

std::size_t NextTypeId();

// A dense number per component type, shared by all worlds, so a world finds a pool by indexing a
// vector instead of hashing a type.
template <class T> std::size_t TypeIdOf() {
    static_assert(std::is_same_v<T, std::remove_cvref_t<T>>, "component types are plain types");
    static const std::size_t id = NextTypeId();
    return id;
}

// "ns::Type" rather than the compiler's mangled name, for messages.
std::string Demangle(const char* mangledName);

template <class T> std::string TypeName() {
    return Demangle(typeid(T).name());
}

} // namespace ecs::detail
