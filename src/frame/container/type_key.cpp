/*
 * Makes type keys whose readable names live in one table, each demangled the first time its type
 * is seen.
 */
#include "frame/container/type_key.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <unordered_map>

namespace Modules::Root::ContainerComponentModel {

namespace {

std::string Demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so it has to be released with std::free; on
    // failure the mangled name is used instead.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

} // namespace

TypeKey TypeKey::FromTypeInfo(const std::type_info& type) {
    // Node-based: the interned names keep their addresses as the table grows.
    static std::unordered_map<std::type_index, std::string> names;
    auto [it, added] = names.try_emplace(std::type_index(type));
    if (added)
        it->second = Demangle(type.name());
    // The key keeps the address of the table's string, so entries must never be erased.
    return TypeKey(it->first, it->second);
}

} // namespace Modules::Root::ContainerComponentModel
