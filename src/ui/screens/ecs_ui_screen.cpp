/*
 * Shows and hides a screen through its switcher chains. Enable and Disable first stop any step
 * holding the lock, then start one chain's first switcher, or toggle the object when there is no
 * chain. ShowSelf changes nothing on the screen itself; it only files a request in the world.
 */
#include "ui/screens/ecs_ui_screen.h"

#include "platform/core/scene_object.h"
#include "platform/ui/rect_transform.h"
#include "ui/screens/screen_components.h"
#include "ui/switchers/screen_switcher.h"

namespace Modules::UICoreECS {

void ECSUIScreen::Fields(platform::FieldVisitor& v) {
    v("ID", ID);
    v("Layer", Layer);
    v("_extensions", _extensions);
    v("_showSwitchersChain", _showSwitchersChain);
    v("_hideSwitchersChain", _hideSwitchersChain);
    v("_onShow", _onShow.Calls);
    v("_onHide", _onHide.Calls);
}

bool ECSUIScreen::CallMethod(std::string_view method) {
    if (method != "ShowSelf")
        return false;
    ShowSelf();
    return true;
}

ECSUIScreen& ECSUIScreen::Init(ecs::World& world, ecs::Entity entity, int id, int layer) {
    // A switcher listed in both chains is initialised twice; Init only stores the screen.
    for (auto& switcher : _showSwitchersChain)
        if (switcher)
            switcher->Init(*this);
    for (auto& switcher : _hideSwitchersChain)
        if (switcher)
            switcher->Init(*this);
    _world = &world;
    ID = id;
    Layer = layer;
    // Anchors on opposite corners make the screen follow its parent's size; the offsets are not
    // touched here.
    if (auto* rect = Owner().GetComponent<platform::RectTransform>()) {
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        rect->SetPivot({0.5f, 0.5f});
    }
    // Extensions come last, so the screen's world, ID and Layer are already set when they run.
    for (auto& extension : _extensions)
        if (extension)
            extension->Init(world, entity);
    return *this;
}

void ECSUIScreen::Show() {
    Enable();
    _onShow.Invoke();
}

void ECSUIScreen::Hide() {
    // Raised first, so listeners run before the hide chain starts or the object is deactivated.
    _onHide.Invoke();
    Disable();
}

void ECSUIScreen::Enable() {
    UnlockSwithcer(true);
    if (!_showSwitchersChain.empty()) {
        if (AScreenSwitcher* first = _showSwitchersChain.front().Get())
            first->Show(0);
        return;
    }
    Owner().SetActive(true);
}

void ECSUIScreen::Disable() {
    UnlockSwithcer(true);
    // Without a hide chain the show chain's first switcher hides, and hands on into the (empty)
    // hide chain, so it is the only one that runs.
    const SwitcherChain& chain = _hideSwitchersChain.empty() ? _showSwitchersChain : _hideSwitchersChain;
    if (!chain.empty()) {
        if (AScreenSwitcher* first = chain.front().Get())
            first->Hide(0);
        return;
    }
    Owner().SetActive(false);
}

void ECSUIScreen::ShowSelf() {
    if (!_world)
        return;
    auto& request = _world->Get<ShowScreenTag>(_world->NewEntity());
    request.Layer = Layer;
    request.ID = ID;
}

void ECSUIScreen::LockSwithcer(AScreenSwitcher* switcher) {
    // The holder is stopped even when it is `switcher` itself, so a step has to take the lock
    // before it starts its work.
    if (AScreenSwitcher* holder = _lock.Get())
        holder->StopChain();
    _lock = switcher;
}

void ECSUIScreen::UnlockSwithcer(bool checkLock) {
    // With checkLock false the lock is dropped without calling StopChain on the holder.
    if (AScreenSwitcher* holder = _lock.Get(); checkLock && holder)
        holder->StopChain();
    _lock = nullptr;
}

AScreenSwitcher* ECSUIScreen::Next(const SwitcherChain& chain, int current) const {
    // A `current` of -1 yields the first entry; in a chain of three, 2 yields nullptr.
    const int next = current + 1;
    if (next < 0 || next >= static_cast<int>(chain.size()))
        return nullptr;
    // An entry whose switcher is gone also comes back as nullptr, so callers see it as the chain's
    // end.
    return chain[static_cast<std::size_t>(next)].Get();
}

} // namespace Modules::UICoreECS
