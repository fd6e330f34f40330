#pragma once
// VibroSwitchButton: the player's vibration switch on a UI control. A press flips and stores the
// setting, shows the view that matches it and pops the control. The settings come from the
// application container when the object is created; with no application container that is an
// InjectorException, as for any service the container cannot give.
#include "platform/core/behaviour.h"
#include "platform/core/fields.h"
#include "platform/core/scene_object.h"

namespace Modules::VibroService {

class VibroSettings;

class VibroSwitchButton final : public platform::Behaviour {
    SB_OBJECT(VibroSwitchButton)
public:
    void Fields(platform::FieldVisitor& v) override {
        v("_activeView", _activeView);
        v("_inActiveView", _inActiveView);
    }
    void Awake() override;
    unsigned PointerHandlers() const override { return platform::POINTER_DOWN; }
    void OnPointerDown(const platform::PointerEventData& data) override;
    // Shows the active view when vibration is on, the inactive one when it is off.
    void UpdateView();

private:
    platform::Ref<platform::SceneObject> _activeView;
    platform::Ref<platform::SceneObject> _inActiveView;
    VibroSettings* _playerSettings = nullptr;
};

} // namespace Modules::VibroService
