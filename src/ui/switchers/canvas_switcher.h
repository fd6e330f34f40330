#pragma once
// CanvasSwitcher: enables its canvas and ray caster when showing (drawn and taking presses) and
// disables both when hiding, then hands on.
#include "platform/ui/canvas.h"
#include "platform/ui/graphic_raycaster.h"
#include "ui/switchers/screen_switcher.h"

namespace Modules::UICoreECS {

class CanvasSwitcher final : public AScreenSwitcher {
    SB_OBJECT(CanvasSwitcher)
public:
    using AScreenSwitcher::Hide;
    using AScreenSwitcher::Show;
    void Fields(platform::FieldVisitor& v) override {
        v("_canvas", _canvas);
        v("_raycaster", _raycaster);
    }
    void Show(int current) override;
    void Hide(int current) override;

    platform::Ref<platform::Canvas>& Canvas() { return _canvas; }
    platform::Ref<platform::GraphicRaycaster>& Raycaster() { return _raycaster; }

private:
    void Switch(bool on);

    platform::Ref<platform::Canvas> _canvas;
    platform::Ref<platform::GraphicRaycaster> _raycaster;
};

} // namespace Modules::UICoreECS
