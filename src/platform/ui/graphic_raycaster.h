#pragma once
// GraphicRaycaster: lets pointer presses reach the graphics of the canvas on the same object.
// While it is disabled (or missing), the canvas is still drawn but lets every press through.
#include "platform/core/behaviour.h"

namespace platform {

class GraphicRaycaster final : public Behaviour {
    SB_OBJECT(GraphicRaycaster)
};

} // namespace platform
