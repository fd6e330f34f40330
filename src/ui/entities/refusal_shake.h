#pragma once
// The short sideways shake a control gives when a press on it is refused (a form change the rules
// do not allow, an upgrade the balance does not cover): three swings that die away.
#include "platform/core/behaviour.h"

namespace Modules::UICoreECS {

class RefusalShake {
public:
    static constexpr float SECONDS = 0.35f;
    static constexpr float SWING = 14.0f; // canvas units, the first swing's reach

    // Starts again from the top, also while a shake is running.
    void Start() { _left = SECONDS; }
    bool Active() const { return _left > 0.0f; }
    // Cuts a running shake short so that it is back at rest within `seconds` (less motion asked for).
    void EndWithin(float seconds) { _left = _left < seconds ? _left : seconds; }
    // Moves the shake on by `deltaTime` and puts `control` where it swings to; a control at rest
    // stays where it is. Its rest is x = 0 in its parent, as laid out by its rectangle.
    void Advance(platform::Behaviour& control, float deltaTime);

private:
    float _left = 0.0f; // seconds
};

} // namespace Modules::UICoreECS
