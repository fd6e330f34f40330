#pragma once
// Button: a UI control that raises its click event when a press that began on it is released on it
// (the event system decides what "on it" is). A button that is not interactable, or not active and
// enabled, raises nothing. `Pressed()` is true between the press and the release, for drawing.
#include "platform/core/behaviour.h"
#include "platform/core/fields.h"
#include "platform/core/wired_event.h"

namespace platform {

class Button final : public Behaviour {
    SB_OBJECT(Button)
public:
    void Fields(FieldVisitor& v) override {
        v("_interactable", _interactable);
        v("_onClick", _onClick.Calls);
    }
    unsigned PointerHandlers() const override { return POINTER_DOWN | POINTER_UP | POINTER_CLICK; }
    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnPointerClick(const PointerEventData&) override;
    void OnDisable() override { _pressed = false; }

    WiredEvent& OnClick() { return _onClick; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool Pressed() const { return _pressed; }

private:
    bool _interactable = true;
    bool _pressed = false;
    WiredEvent _onClick;
};

} // namespace platform
