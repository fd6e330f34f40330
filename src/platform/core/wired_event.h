#pragma once
// WiredEvent: an event that data files wire to behaviours (a screen's show event calling a panel's
// UpdateView, a button's click calling ShowSelf), plus listeners that code adds. In a data file the
// wired calls are a list: "_onShow": [{"Target": {"ref": "panel"}, "Method": "UpdateView"}].
// A behaviour offers methods to wiring by overriding Behaviour::CallMethod.
#include "platform/core/behaviour.h"
#include "platform/core/fields.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct WiredCall {
    Ref<Behaviour> Target;
    std::string Method;
    void Fields(FieldVisitor& v) {
        v("Target", Target);
        v("Method", Method);
    }
};

class WiredEvent {
public:
    // Wired in data; cloning copies them (and points them inside the copy), listeners are not copied.
    std::vector<WiredCall> Calls;

    void AddListener(std::function<void()> listener) { _listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { _listeners.clear(); }
    std::size_t ListenerCount() const { return _listeners.size(); }
    // Wired calls first, in list order, then listeners in the order they were added. A call whose
    // target is gone is skipped; a method the target does not offer is a warning in the target's
    // engine log (the data names a method that does not exist).
    void Invoke();

private:
    std::vector<std::function<void()>> _listeners;
};

} // namespace platform
