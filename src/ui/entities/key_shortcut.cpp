#include "ui/entities/key_shortcut.h"

#include "platform/core/engine.h"
#include "platform/log/log.h"
#include "platform/report/event_report.h"
#include "platform/ui/pointer_event_data.h"
#include "ui/entities/key_focus.h"

namespace Modules::UICoreECS {

void KeyShortcut::Awake() {
    _bound.clear();
    for (const std::string& name : _keys) {
        platform::Key key;
        if (platform::KeyByName(name, key))
            _bound.push_back(key);
        else
            GetEngine().GetLog().Warning("KeyShortcut on " + Owner().Name() + ": no key named '" + name +
                                         "'");
    }
}

void KeyShortcut::OnEnable() {
    ShowLabel();
}

void KeyShortcut::ShowLabel() {
    platform::SceneObject* label = _label.Get();
    const bool keyboard = GetEngine().GetInput().KeyboardInUse();
    if (label && label->ActiveSelf() != keyboard)
        label->SetActive(keyboard);
}

void KeyShortcut::Update() {
    ShowLabel();
    const platform::Input& input = GetEngine().GetInput();
    const KeyFocus* row = _yieldTo.Get();
    const bool yieldEnter = row && row->IsActiveAndEnabled() && row->Focused() >= 0;
    for (platform::Key key : _bound)
        if (input.GetKeyDown(key) && !(yieldEnter && key == platform::Key::Enter)) {
            GetEngine().Report().Post("key_pressed",
                                      {{"key", platform::KeyName(key)}, {"object", Owner().Name()}});
            Press();
            return;
        }
}

void KeyShortcut::Press() {
    std::vector<platform::Behaviour*> targets;
    for (const auto& behaviour : Owner().Behaviours())
        if (behaviour.get() != this && behaviour->Enabled() && behaviour->PointerHandlers() != 0)
            targets.push_back(behaviour.get());
    const platform::PointerEventData data;
    for (platform::Behaviour* target : targets) {
        const unsigned handles = target->PointerHandlers();
        if (handles & platform::POINTER_DOWN)
            target->OnPointerDown(data);
        if (handles & platform::POINTER_UP)
            target->OnPointerUp(data);
        if (handles & platform::POINTER_CLICK)
            target->OnPointerClick(data);
    }
}

} // namespace Modules::UICoreECS
