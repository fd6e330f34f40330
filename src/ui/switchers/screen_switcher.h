#pragma once
// AScreenSwitcher: one step of a screen's show or hide chain (activate an object, enable a canvas,
// slide, wait, play an animation). A step is told its position in the chain and, when it is done,
// hands on to the switcher at the next position: of the show chain when showing, always of the hide
// chain when hiding. A step that takes time holds its screen's lock while it runs (LockChain), so
// that showing or hiding the screen again stops it (StopChain) before it hands on.
#include "platform/core/behaviour.h"
#include "platform/core/fields.h"

#include <string_view>

namespace Modules::UICoreECS {

class ECSUIScreen;

class AScreenSwitcher : public platform::Behaviour {
public:
    static constexpr const char* StaticTypeName() { return "AScreenSwitcher"; }

    // Offers "Show" and "Hide" (from the start of the chain) to wired events.
    bool CallMethod(std::string_view method) override;

    // Stores the screen whose chains this switcher belongs to.
    virtual void Init(ECSUIScreen& screen);
    // Stops a running timed step; the base has none.
    virtual void StopChain() {}
    // `current` is this switcher's position in the chain being run.
    virtual void Show(int current) { ShowNext(current); }
    virtual void Hide(int current) { HideNext(current); }
    // Hands on to the show chain's switcher at current + 1, if there is one.
    virtual void ShowNext(int current);
    // Hands on to the hide chain's switcher at current + 1, if there is one.
    virtual void HideNext(int current);

    void Show() { Show(0); }
    void Hide() { Hide(0); }
    // This switcher holds the screen's lock (a previous holder is stopped).
    void LockChain();
    // Clears the screen's lock without stopping anything.
    void UnlockChain();

    ECSUIScreen* UiScreen() const { return _uiScreen.Get(); }

protected:
    // Timed steps run as routines of this behaviour, which an inactive object cannot run: then the
    // step is reported as a warning and the caller completes it at once, so the chain still ends.
    bool CanRunRoutine() const;

    platform::Ref<ECSUIScreen> _uiScreen;
};

} // namespace Modules::UICoreECS
