/*
 * Turns the input queued since the last frame into one frame's state. The one-frame flags are
 * cleared first, then the queue is replayed in order over the held keys, so pressing a key that is
 * already held gives no second "down".
 */
#include "platform/input/input.h"

namespace platform {

void Input::BeginFrame() {
    _down.reset();
    _up.reset();
    for (const Change& c : _queued) {
        const std::size_t i = Index(c.Which);
        if (c.Pressed) {
            if (!_held.test(i))
                _down.set(i);
            _held.set(i);
        } else {
            if (_held.test(i))
                _up.set(i);
            _held.reset(i);
        }
    }
    _queued.clear();
    // The swap hands over the queued events and the clear discards last frame's, while both
    // vectors keep their capacity.
    _pointer.swap(_queuedPointer);
    _queuedPointer.clear();
    _pointerDown = _pointerUp = false;
    for (const PointerEvent& e : _pointer) {
        _pointerX = e.X;
        _pointerY = e.Y;
        if (e.What == PointerEvent::Kind::Down) {
            _pointerDown = true;
            _pointerHeld = true;
        } else if (e.What == PointerEvent::Kind::Up) {
            _pointerUp = true;
            _pointerHeld = false;
        }
    }
}

} // namespace platform
