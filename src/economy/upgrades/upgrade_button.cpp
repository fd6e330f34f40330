#include "economy/upgrades/upgrade_button.h"

#include "platform/report/event_report.h"
#include "utils/text/fill_text.h"

#include <algorithm>
#include <string>

namespace Modules::Currency {

void UpgradeButton::Fields(platform::FieldVisitor& v) {
    v("_upgrade", Target);
    v("_back", Back);
    v("_levelText", LevelText);
    v("_priceText", PriceText);
    v("_effectText", EffectText);
    v("_levelPrefix", _levelPrefix);
    v("_effectFormat", _effectFormat);
    v("_maxedFormat", _maxedFormat);
    v("_shortFormat", _shortFormat);
    v("_shortSeconds", _shortSeconds);
    v("_shortColor", _shortColor);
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
    ShowEffect(level, maxed);
}

void UpgradeButton::ShowEffect(int32_t level, bool maxed) {
    const Currency::Upgrade* upgrade = Target.Get();
    if (!upgrade || !EffectText)
        return;
    _effectLine =
        Utils::FillText(maxed ? _maxedFormat : _effectFormat,
                        {{"gain", maxed ? std::string() : std::to_string(upgrade->GainPercent(level))},
                         {"total", std::to_string(upgrade->TotalPercent(level))},
                         {"what", upgrade->EffectName()}});
    // While the note shows, the effect waits for it to end.
    if (_shortLeft <= 0.0f)
        EffectText->SetValue(_effectLine);
}

void UpgradeButton::Refuse(int32_t missing) {
    _shake.Start();
    platform::Text* note = EffectText.Get();
    if (missing <= 0 || !note)
        return;
    if (_shortLeft <= 0.0f) {
        _effectLine = note->Value();
        _effectColor = note->Color();
    }
    note->SetValue(Utils::FillText(_shortFormat, {{"missing", std::to_string(missing)}}));
    note->SetColor(_shortColor);
    _shortLeft = _shortSeconds;
}

void UpgradeButton::Animate(float deltaTime, bool calm) {
    if (calm) // less motion asked for: the note says what is missing, the button does not shake
        _shake.EndWithin(deltaTime);
    _shake.Advance(*this, deltaTime);
    if (_shortLeft <= 0.0f)
        return;
    _shortLeft -= deltaTime;
    if (_shortLeft > 0.0f)
        return;
    if (platform::Text* note = EffectText.Get()) {
        note->SetValue(_effectLine);
        note->SetColor(_effectColor);
    }
}

void UpgradeButtonSystem::Run() {
    if (!_engine)
        return;
    platform::IPreferenceStore& store = _engine->Prefs();
    _buys.Each([&](const UpgradeBuyRequest& request) {
        UpgradeButton* button = request.Button.Get();
        const Currency::Upgrade* upgrade = button ? button->Target.Get() : nullptr;
        if (!upgrade)
            return;
        const int32_t level = upgrade->Level(store, &_engine->GetLog());
        if (upgrade->TryBuy(store, *_wallets, &_engine->GetLog())) {
            _engine->Report().Post("upgrade_bought",
                                   {{"upgrade", upgrade->SaveKey()}, {"level", upgrade->Level(store)}});
            return;
        }
        const int32_t missing =
            upgrade->IsMaxed(level) ? 0 : std::max(0, upgrade->Price(level) - _wallets->Player().Amount());
        button->Refuse(missing);
        _engine->Report().Post("upgrade_refused", {{"upgrade", upgrade->SaveKey()}, {"missing", missing}});
    });
    // Real seconds: the shake is the menu's, whatever the game's time does.
    const float deltaTime = _engine->Time().UnscaledDeltaTime();
    const bool calm = _engine->GetScreen().ReducedMotion();
    _buttons.Each([&](const UpgradeButtonView& view) {
        if (UpgradeButton* button = view.View.Get())
            button->Animate(deltaTime, calm);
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
