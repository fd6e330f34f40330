/*
 * Tracks the press for drawing, and tests interactability again at the click, as it may have
 * changed since the press.
 */
#include "platform/ui/button.h"

namespace platform {

void Button::OnPointerDown(const PointerEventData&) {
    _pressed = _interactable;
}

void Button::OnPointerUp(const PointerEventData&) {
    _pressed = false;
}

void Button::OnPointerClick(const PointerEventData&) {
    if (_interactable && IsActiveAndEnabled())
        _onClick.Invoke();
}

} // namespace platform
