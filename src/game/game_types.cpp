/*
 * Fills the type registry that the game's data files rely on. Most modules bring their own
 * registration function, which is called here once with the same registry; the currency and vibro
 * types and CTProvider are registered one by one instead. A new type therefore goes into its
 * module's function where there is one, and into the list below otherwise.
 */
#include "game/game_types.h"

#include "camera/camera_utils_types.h"
#include "economy/currency/coin_counter.h"
#include "economy/currency/currency_installer.h"
#include "economy/currency/currency_provider.h"
#include "economy/currency/wallet_ui.h"
#include "economy/upgrades/economy_config.h"
#include "economy/upgrades/upgrade_button.h"
#include "economy/vibro/vibro_settings_installer.h"
#include "economy/vibro/vibro_switch_button.h"
#include "flow/flow_types.h"
#include "frame/app/app_types.h"
#include "frame/container/container_types.h"
#include "frame/ecs/frame_ecs_types.h"
#include "game/ct_provider.h"
#include "game/ui/game_ui_types.h"
#include "gameplay/camera_focus/camera_focus_types.h"
#include "gameplay/form_buttons/form_button_types.h"
#include "gameplay/hud/hud_types.h"
#include "gameplay/race_core_types.h"
#include "gameplay/race_rules_types.h"
#include "input/input_types.h"
#include "levels/levels_types.h"
#include "platform/core/type_registry.h"
#include "sound/sound_types.h"
#include "ui/ui_types.h"
#include "utils/utils_types.h"
#include "views/views_types.h"

namespace Modules::CT {

void RegisterGameTypes(platform::TypeRegistry& types) {
    Root::ContainerComponentModel::RegisterContainerTypes(types);
    Root::ECS::RegisterFrameEcsTypes(types);
    App::RegisterAppTypes(types);
    PlayerLevel::RegisterFlowTypes(types);
    ViewHub::RegisterViewTypes(types);
    UserInput::RegisterUserInputTypes(types);
    LevelSpawner::RegisterLevelTypes(types);
    UICoreECS::RegisterUiTypes(types);
    // These two modules are listed type by type, so a further currency or vibro type named in data
    // needs its own line here and its header included above.
    types.Register<Currency::CurrencyInstaller>();
    types.Register<Currency::CurrencyProvider>();
    types.Register<Currency::WalletUI>();
    types.Register<Currency::CoinCounter>();
    types.Register<Currency::Upgrade>();
    types.Register<Currency::EconomyConfig>();
    types.Register<Currency::UpgradeButton>();
    types.Register<VibroService::VibroSettingsInstaller>();
    types.Register<VibroService::VibroSwitchButton>();
    Sound::RegisterSoundTypes(types);
    RegisterRaceCoreTypes(types);
    RegisterRaceRulesTypes(types);
    RegisterFormButtonTypes(types);
    RegisterHudTypes(types);
    RegisterCameraFocusTypes(types);
    Utils::RegisterUtilsTypes(types);
    CameraUtils::RegisterCameraUtilsTypes(types);
    // The provider's economy field refers to an EconomyConfig, which is registered above as a type
    // of its own.
    types.Register<CTProvider>();
    // UI here is Modules::CT::UI, the game's own buttons and level panel, not the UICoreECS types
    // registered earlier.
    UI::RegisterGameUITypes(types);
}

} // namespace Modules::CT
