#pragma once
// KeyShortcut: keys that press a UI control, for a keyboard (a desktop, or a desktop browser).
// While its object is shown, one of `_keys` going down presses the object as a touch would: every
// behaviour on it that takes presses gets the press, the release and the click, so a start button
// that acts on the press and a button that acts on the click both answer. `_label` (the key's
// name drawn on the control) is shown only while the player is on a keyboard, so a phone never
// sees it. Keys are named as Input's KeyName has them ("Enter", "Space", "U"). With `_yieldTo` set,
// the shortcut leaves Enter to that row of controls while one of them has the arrow keys' focus.
#include "platform/core/behaviour.h"
#include "platform/core/fields.h"
#include "platform/core/scene_object.h"
#include "platform/input/input.h"
#include "ui/entities/key_focus.h"

#include <string>
#include <vector>

namespace Modules::UICoreECS {

class KeyShortcut final : public platform::Behaviour {
    SB_OBJECT(KeyShortcut)
public:
    void Fields(platform::FieldVisitor& v) override {
        v("_keys", _keys);
        v("_label", _label);
        v("_yieldTo", _yieldTo);
    }
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    // Presses the object now, as its keys do.
    void Press();

private:
    void ShowLabel();

    std::vector<std::string> _keys;
    platform::Ref<platform::SceneObject> _label;
    platform::Ref<KeyFocus> _yieldTo;
    std::vector<platform::Key> _bound;
};

} // namespace Modules::UICoreECS
