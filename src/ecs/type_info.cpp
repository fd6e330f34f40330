/*
 * Hands out type numbers, counting up from 0, and makes mangled type names readable, returning
 * them unchanged when demangling fails.
 */
#include "ecs/type_info.h"

#include <atomic>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace ecs::detail {

std::size_t NextTypeId() {
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

std::string Demangle(const char* mangledName) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so free must release it.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangledName);
}

} // namespace ecs::detail
