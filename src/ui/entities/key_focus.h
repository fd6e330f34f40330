#pragma once
// KeyFocus: the arrow keys walk a row of controls and Enter presses the one they rest on, for a
// player on a keyboard who does not know a control's own key. Nothing has the focus until an arrow
// is pressed; the focused control shows its mark; a touch, or the row being hidden, drops the
// focus. While a control has the focus, Enter is the row's: a KeyShortcut that names this row in
// `_yieldTo` leaves Enter alone then.
#include "platform/core/behaviour.h"
#include "platform/core/fields.h"
#include "platform/core/scene_object.h"

#include <vector>

namespace Modules::UICoreECS {

class KeyShortcut;

class KeyFocus final : public platform::Behaviour {
    SB_OBJECT(KeyFocus)
public:
    void Fields(platform::FieldVisitor& v) override;
    void OnDisable() override { Focus(-1); }
    void Update() override;
    // The focused item's index, -1 for none.
    int Focused() const { return _focused; }

private:
    void Focus(int index);

    std::vector<platform::Ref<KeyShortcut>> _items;
    std::vector<platform::Ref<platform::SceneObject>> _marks; // one per item, same order
    int _focused = -1;
};

} // namespace Modules::UICoreECS
