/*
 * Keeps the table of injectable fields per type and the scratch list they are gathered on. The
 * Reflect template looks a type up here first; on a miss it notes the scratch size, lets the type
 * append its fields and has Store move that tail into the table. Entries are not removed, so a
 * returned array stays valid while the program runs.
 */
#include "frame/container/reflector.h"

#include <iterator>
#include <memory>
#include <unordered_map>

namespace Modules::Root::ContainerComponentModel {

namespace {

constexpr std::size_t REUSABLE_LIST_CAPACITY = 1024;

// Arrays are held by pointer so that references handed out stay valid as the table grows.
std::unordered_map<std::type_index, std::unique_ptr<const InjectFieldArray>>& CachedFieldInfos() {
    static std::unordered_map<std::type_index, std::unique_ptr<const InjectFieldArray>> cache;
    return cache;
}

} // namespace

const InjectFieldArray* Reflector::Reflect(std::type_index type) {
    auto& cache = CachedFieldInfos();
    auto it = cache.find(type);
    // A type without marked fields has an empty array here, so null is left for types never
    // stored.
    return it == cache.end() ? nullptr : it->second.get();
}

InjectFieldArray& Reflector::ReusableList() {
    static InjectFieldArray list = [] {
        InjectFieldArray made;
        made.reserve(REUSABLE_LIST_CAPACITY);
        return made;
    }();
    return list;
}

// Takes only the entries from `begin` on. If a derived type adds 2 fields and then inherits a base
// with 3, `begin` is 2 for the base: its 3 entries move out and the first 2 stay for the derived
// type.
const InjectFieldArray& Reflector::Store(std::type_index type, std::size_t begin) {
    InjectFieldArray& scratch = ReusableList();
    auto first = scratch.begin() + static_cast<std::ptrdiff_t>(begin);
    auto fields = std::make_unique<const InjectFieldArray>(std::make_move_iterator(first),
                                                           std::make_move_iterator(scratch.end()));
    scratch.erase(first, scratch.end());
    auto [it, added] = CachedFieldInfos().try_emplace(type, std::move(fields));
    return *it->second;
}

} // namespace Modules::Root::ContainerComponentModel
