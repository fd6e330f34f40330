/*
 * Owns a coroutine frame through its handle and steps it from wait to wait. Moving hands the frame
 * over, so one Routine destroys it.
 */
#include "platform/core/routine.h"

namespace platform {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle)
            _handle.destroy();
        _handle = other._handle;
        other._handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (_handle)
        _handle.destroy();
}

void Routine::Resume() {
    if (Done())
        return;
    // Cleared first, so a routine that ends in this step leaves no old wait behind.
    _handle.promise().Wait = {};
    _handle.resume();
    if (auto error = _handle.promise().Error) {
        _handle.promise().Error = nullptr;
        std::rethrow_exception(error);
    }
}

} // namespace platform
