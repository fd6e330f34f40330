/*
 * Translates enum values to names and back by linear scan; among duplicates the first entry wins.
 */
#include "platform/core/fields.h"

namespace platform {

const char* EnumTable::Find(int value) const {
    for (std::size_t i = 0; i < Count; ++i)
        if (Names[i].Value == value)
            return Names[i].Name;
    return nullptr;
}

bool EnumTable::Find(std::string_view name, int& value) const {
    for (std::size_t i = 0; i < Count; ++i)
        if (name == Names[i].Name) {
            value = Names[i].Value;
            return true;
        }
    // `value` is left as it was.
    return false;
}

} // namespace platform
