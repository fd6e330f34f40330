#pragma once
// ActiveSwitcher: activates its object when showing and deactivates it when hiding, then hands on.
#include "platform/core/scene_object.h"
#include "ui/switchers/screen_switcher.h"

namespace Modules::UICoreECS {

class ActiveSwitcher final : public AScreenSwitcher {
    SB_OBJECT(ActiveSwitcher)
public:
    using AScreenSwitcher::Hide;
    using AScreenSwitcher::Show;
    void Fields(platform::FieldVisitor& v) override { v("_screen", _screen); }
    void Show(int current) override;
    void Hide(int current) override;

    void SetScreen(platform::SceneObject* screen) { _screen = screen; }

private:
    platform::Ref<platform::SceneObject> _screen;
};

} // namespace Modules::UICoreECS
