/*
 * Reads the shared load state with fallbacks for handles that hold nothing; the address alone can
 * still be read after release.
 */
#include "platform/catalogue/load_handle.h"

#include "platform/data/template.h"

namespace platform {

namespace {
const std::string NO_TEXT;
}

const std::string& LoadHandle::Address() const {
    return _state ? _state->Address : NO_TEXT;
}

Template* LoadHandle::Result() const {
    return IsValid() ? _state->Result.Get() : nullptr;
}

const std::string& LoadHandle::Error() const {
    return IsValid() ? _state->Error : NO_TEXT;
}

} // namespace platform
