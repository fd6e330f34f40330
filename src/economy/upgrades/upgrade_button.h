#pragma once
// The upgrade buttons of the tap-to-start screen: each shows its upgrade's level, what the next
// level gives ("+3 % speed") and its price, looks disabled while the balance is short (or nothing
// is left to buy), and buys on a press. A press posts an UpgradeBuyRequest; UpgradeButtonSystem
// buys and redraws the buttons whenever a wallet changed or the UI asked for a refresh. A press
// the balance does not cover is refused as a refused form change is: the button shakes and says
// for a moment how many coins are missing.
#include "economy/currency/wallet.h"
#include "economy/upgrades/upgrade.h"
#include "ecs/world_ref.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/entities/aui_entity.h"
#include "ui/entities/refusal_shake.h"
#include "ui/screens/screen_components.h"

#include <glm/glm.hpp>

namespace Modules::Currency {

class UpgradeButton final : public UICoreECS::AUIEntity {
    SB_OBJECT(UpgradeButton)
public:
    void Fields(platform::FieldVisitor& v) override;
    // Makes an entity of its own that stands for this button; the screen entity is not used.
    void Init(ecs::World& world, ecs::Entity screen) override;
    unsigned PointerHandlers() const override { return platform::POINTER_DOWN; }
    void OnPointerDown(const platform::PointerEventData& data) override;
    // Shows `level` and `price` (or that nothing is left to buy), enabled or not.
    void Show(int32_t level, int32_t price, bool maxed, bool affordable);
    bool LooksEnabled() const { return _looksEnabled; }
    // A press refused: the button shakes and, when coins are `missing`, says how many for a while.
    void Refuse(int32_t missing);
    bool Shaking() const { return _shake.Active(); }
    // Moves the shake and the missing-coins note on by `deltaTime` (real seconds); `calm`: no shake.
    void Animate(float deltaTime, bool calm = false);

    platform::Ref<Currency::Upgrade> Target;
    platform::Ref<platform::Image> Back; // takes the enabled or the disabled colour
    platform::Ref<platform::Text> LevelText;
    platform::Ref<platform::Text> PriceText;
    platform::Ref<platform::Text> EffectText; // optional: what the next level gives, and the note

private:
    ecs::WorldRef _world; // null once the start-up has freed the world
    void ShowEffect(int32_t level, bool maxed);

    std::string _levelPrefix = "LV ";
    // Blanks: {gain} and {total} in whole percent, {what} the upgrade's effect name.
    std::string _effectFormat = "+{gain} % {what}";
    std::string _maxedFormat = "+{total} % {what}";
    // Blank: {missing} coins.
    std::string _shortFormat = "{missing} coins short";
    float _shortSeconds = 1.5f;
    glm::vec4 _shortColor{1.0f, 0.55f, 0.45f, 1.0f};
    glm::vec4 _enabledColor{0.25f, 0.6f, 0.95f, 1.0f};
    glm::vec4 _disabledColor{0.42f, 0.45f, 0.5f, 1.0f};
    bool _looksEnabled = true;
    std::string _effectLine; // the effect as last shown, back once the note is over
    glm::vec4 _effectColor{1.0f};
    float _shortLeft = 0.0f; // seconds the missing-coins note still shows
    UICoreECS::RefusalShake _shake;
};

struct UpgradeButtonView {
    platform::Ref<UpgradeButton> View;
};

// One-frame: the player pressed an upgrade button.
struct UpgradeBuyRequest {
    platform::Ref<UpgradeButton> Button;
};

class UpgradeButtonSystem final : public ecs::ISystem {
public:
    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_buys);
        in(_signal);
        in(_uiUpdate);
        in(_buttons);
        in(_wallets);
        in.Optional(_engine); // the preference store; a world without an engine sells nothing
    }
    void Run() override;

private:
    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<UpgradeBuyRequest>> _buys;
    ecs::Filter<ecs::Inc<CurrencyChangedSignal>> _signal;
    ecs::Filter<ecs::Inc<UICoreECS::UIUpdate>> _uiUpdate;
    ecs::Filter<ecs::Inc<UpgradeButtonView>> _buttons;
    WalletsFacade* _wallets = nullptr;
    platform::Engine* _engine = nullptr;
};

} // namespace Modules::Currency
