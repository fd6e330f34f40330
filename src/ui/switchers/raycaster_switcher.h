#pragma once
// RaycasterSwitcher: lets presses reach the screen's canvas while shown and lets them through while
// hidden (the canvas stays drawn), then hands on.
#include "platform/ui/graphic_raycaster.h"
#include "ui/switchers/screen_switcher.h"

namespace Modules::UICoreECS {

class RaycasterSwitcher final : public AScreenSwitcher {
    SB_OBJECT(RaycasterSwitcher)
public:
    using AScreenSwitcher::Hide;
    using AScreenSwitcher::Show;
    void Fields(platform::FieldVisitor& v) override { v("_raycaster", _raycaster); }
    void Show(int current) override;
    void Hide(int current) override;

    platform::Ref<platform::GraphicRaycaster>& Raycaster() { return _raycaster; }

private:
    platform::Ref<platform::GraphicRaycaster> _raycaster;
};

} // namespace Modules::UICoreECS
