#include "ui/entities/key_focus.h"

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "ui/entities/key_shortcut.h"

namespace Modules::UICoreECS {

void KeyFocus::Fields(platform::FieldVisitor& v) {
    v("_items", _items);
    v("_marks", _marks);
}

void KeyFocus::Focus(int index) {
    _focused = index;
    for (std::size_t i = 0; i < _marks.size(); ++i)
        if (platform::SceneObject* mark = _marks[i].Get())
            mark->SetActive(static_cast<int>(i) == index);
}

void KeyFocus::Update() {
    const platform::Input& input = GetEngine().GetInput();
    const int count = static_cast<int>(_items.size());
    if (count == 0)
        return;
    if (!input.KeyboardInUse()) {
        if (_focused >= 0)
            Focus(-1);
        return;
    }
    const bool back = input.GetKeyDown(platform::Key::Left) || input.GetKeyDown(platform::Key::Up);
    const bool on = input.GetKeyDown(platform::Key::Right) || input.GetKeyDown(platform::Key::Down);
    if (back || on) {
        // The first arrow lands on the first item (or the last, going back).
        const int from = _focused < 0 ? (back ? count : -1) : _focused;
        Focus(((from + (back ? -1 : 1)) % count + count) % count);
        return;
    }
    if (_focused >= 0 && input.GetKeyDown(platform::Key::Enter))
        if (KeyShortcut* item = _items[static_cast<std::size_t>(_focused)].Get())
            item->Press();
}

} // namespace Modules::UICoreECS
