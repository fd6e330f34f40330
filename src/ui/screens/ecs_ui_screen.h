#pragma once
// ECSUIScreen: the behaviour on the root of a screen template. The screen switch system creates the
// screen, hands it its world, entity, id and layer (Init), then shows and hides it. Showing runs the
// show chain of switchers from its first one (each hands on to the next when its step is done);
// hiding runs the hide chain, or the show chain's first switcher in hide mode when there is no hide
// chain; with no switchers at all the screen's object is simply activated and deactivated.
//
// One switcher at a time may hold the screen's lock while a timed step runs; showing or hiding again
// stops the holder's step, so a chain interrupted half-way never hands on.
#include "ecs/ecs.h"
#include "ecs/world_ref.h"
#include "platform/core/behaviour.h"
#include "platform/core/fields.h"
#include "platform/core/wired_event.h"
#include "ui/entities/aui_entity.h"

#include <string_view>
#include <vector>

namespace Modules::UICoreECS {

class AScreenSwitcher;

class ECSUIScreen final : public platform::Behaviour {
    SB_OBJECT(ECSUIScreen)
public:
    using SwitcherChain = std::vector<platform::Ref<AScreenSwitcher>>;

    void Fields(platform::FieldVisitor& v) override;
    // Offers "ShowSelf" to wired events.
    bool CallMethod(std::string_view method) override;

    // Initialises the switchers (the show chain's, then the hide chain's), stores the world, id and
    // layer, stretches the screen over its parent and initialises the extensions in list order.
    ECSUIScreen& Init(ecs::World& world, ecs::Entity entity, int id, int layer);

    // Enable, then OnShow (raised as the chain starts, not when a timed chain ends).
    void Show();
    // OnHide, then Disable.
    void Hide();
    void Enable();
    void Disable();
    // Asks for this screen on its layer; nothing before Init.
    void ShowSelf();

    // `switcher` becomes the lock holder; a previous holder's step is stopped first.
    void LockSwithcer(AScreenSwitcher* switcher);
    // Clears the holder, stopping its step first when `checkLock`.
    void UnlockSwithcer(bool checkLock);
    // The switcher after position `current` of `chain`, or nullptr.
    AScreenSwitcher* Next(const SwitcherChain& chain, int current) const;

    SwitcherChain& ShowSwitchersChain() { return _showSwitchersChain; }
    SwitcherChain& HideSwitchersChain() { return _hideSwitchersChain; }
    platform::WiredEvent& OnShow() { return _onShow; }
    platform::WiredEvent& OnHide() { return _onHide; }
    std::vector<platform::Ref<AUIEntity>>& Extensions() { return _extensions; }
    // The switcher whose timed step holds the lock, or nullptr.
    AScreenSwitcher* LockHolder() const { return _lock.Get(); }
    // Null before Init.
    ecs::World* World() const { return _world.Get(); }

    int ID = 0;
    int Layer = 0;

private:
    std::vector<platform::Ref<AUIEntity>> _extensions;
    SwitcherChain _showSwitchersChain;
    SwitcherChain _hideSwitchersChain;
    platform::WiredEvent _onShow;
    platform::WiredEvent _onHide;
    // Run-time state, never listed in Fields.
    platform::Ref<AScreenSwitcher> _lock;
    ecs::WorldRef _world; // null once the start-up has freed the world
};

} // namespace Modules::UICoreECS
