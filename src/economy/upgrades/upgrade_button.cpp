#include "economy/upgrades/upgrade_button.h"

#include "platform/report/event_report.h"

#include <string>

namespace Modules::Currency {

void UpgradeButton::Fields(platform::FieldVisitor& v) {
    v("_upgrade", Target);
    v("_back", Back);
    v("_levelText", LevelText);
    v("_priceText", PriceText);
    v("_levelPrefix", _levelPrefix);
    v("_enabledColor", _enabledColor);
    v("_disabledColor", _disabledColor);
}

void UpgradeButton::Init(ecs::World& world, ecs::Entity) {
    _world = world;
    world.Get<UpgradeButtonView>(world.NewEntity()).View = this;
}

void UpgradeButton::OnPointerDown(const platform::PointerEventData&) {
    if (ecs::World* world = _world.Get())
        world->Get<UpgradeBuyRequest>(world->NewEntity()).Button = this;
}

void UpgradeButton::Show(int32_t level, int32_t price, bool maxed, bool affordable) {
    _looksEnabled = !maxed && affordable;
    if (LevelText)
        LevelText->SetValue(_levelPrefix + std::to_string(level + 1));
    if (PriceText)
        PriceText->SetValue(maxed ? "MAX" : std::to_string(price));
    if (Back)
        Back->SetColor(_looksEnabled ? _enabledColor : _disabledColor);
}

void UpgradeButtonSystem::Run() {
    if (!_engine)
        return;
    platform::IPreferenceStore& store = _engine->Prefs();
    _buys.Each([&](const UpgradeBuyRequest& request) {
        UpgradeButton* button = request.Button.Get();
        const Currency::Upgrade* upgrade = button ? button->Target.Get() : nullptr;
        if (upgrade && upgrade->TryBuy(store, *_wallets, &_engine->GetLog()))
            _engine->Report().Post("upgrade_bought",
                                   {{"upgrade", upgrade->SaveKey()}, {"level", upgrade->Level(store)}});
    });
    if (_buys.IsEmpty() && _signal.IsEmpty() && _uiUpdate.IsEmpty())
        return;
    const int32_t balance = _wallets->Player().Amount();
    _buttons.Each([&](const UpgradeButtonView& view) {
        UpgradeButton* button = view.View.Get();
        if (!button || !button->Target)
            return;
        const Currency::Upgrade& upgrade = *button->Target;
        const int32_t level = upgrade.Level(store, &_engine->GetLog());
        const bool maxed = upgrade.IsMaxed(level);
        const int32_t price = maxed ? 0 : upgrade.Price(level);
        button->Show(level, price, maxed, balance >= price);
    });
}

} // namespace Modules::Currency
