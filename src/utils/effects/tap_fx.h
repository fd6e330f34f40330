#pragma once
// TapFX: a press on its object spawns a copy of `Effect` where a ray from the main camera through
// the pointer's current screen position first hits a collider (any length, the default ray-cast
// layers), upright and with no parent. Nothing removes the copy unless its template does (for
// instance with DestroyInTime). No hit, no copy.
#include "platform/core/behaviour.h"
#include "platform/core/fields.h"
#include "platform/data/template.h"

namespace Modules::Utils {

class TapFX final : public platform::Behaviour {
    SB_OBJECT(TapFX)
public:
    void Fields(platform::FieldVisitor& v) override { v("Effect", Effect); }
    unsigned PointerHandlers() const override { return platform::POINTER_DOWN; }
    // Reads the engine's pointer, not the press's position (they differ only for a synthetic press).
    void OnPointerDown(const platform::PointerEventData& data) override;

    platform::Ref<platform::Template> Effect;
};

} // namespace Modules::Utils
