#include "game/ct_provider.h"

#include "economy/currency/wallet.h"
#include "economy/vibro/vibro_settings.h"
#include "flow/progress/progression_info.h"
#include "flow/states/game_states.h"
#include "flow/states/state_cleanup_system.h"
#include "frame/container/app_container.h"
#include "game/game_init.h"
#include "game/handlers/round_reward_system.h"
#include "game/handlers/state_handlers.h"
#include "game/pause/game_pause.h"
#include "game/race_level_check.h"
#include "gameplay/actions/change_form_system.h"
#include "gameplay/actions/choose_action_system.h"
#include "gameplay/actors/actor_system.h"
#include "gameplay/ai/artificial_idiot_system.h"
#include "gameplay/ai/pace_system.h"
#include "gameplay/camera_focus/camera_focus_system.h"
#include "gameplay/controls/change_form_button_down.h"
#include "gameplay/controls/player_controls.h"
#include "gameplay/finish/competition_tracker.h"
#include "gameplay/finish/confetti_system.h"
#include "gameplay/finish/finish_braking_system.h"
#include "gameplay/finish/finish_system.h"
#include "gameplay/form_buttons/change_form_button_system.h"
#include "gameplay/hints/fail_advice.h"
#include "gameplay/hints/form_hint_system.h"
#include "gameplay/hints/refused_press.h"
#include "gameplay/hud/race_progress_bar.h"
#include "gameplay/hud/race_result.h"
#include "gameplay/movement/climbing_system.h"
#include "gameplay/movement/climbing_up_system.h"
#include "gameplay/movement/flying_system.h"
#include "gameplay/movement/moving_system.h"
#include "gameplay/movement/swimming_system.h"
#include "gameplay/obstacles/block_form_changing_system.h"
#include "gameplay/obstacles/obstacles_sensor_system.h"
#include "gameplay/terrain/terrain_detection_system.h"
#include "gameplay/upgrades/speed_upgrade_system.h"
#include "levels/collection/random_id_shuffle.h"
#include "platform/core/engine.h"
#include "platform/core/fields.h"
#include "sound/settings/sound_settings.h"
#include "sound/systems/music_system.h"
#include "sound/systems/racer_sound_system.h"
#include "sound/systems/round_sound_system.h"
#include "utils/timed/timed_destructor_system.h"

namespace Modules::CT {

using namespace Modules::EventGroup;

void CTProvider::Fields(platform::FieldVisitor& v) {
    v("_moveConfig", _moveConfig);
    v("_aiDefaultConfig", _aiDefaultConfig);
    v("_buttonsConfig", _buttonsConfig);
    v("_economy", _economy);
    v("_resultWords", _resultWords);
    v("_cameraFraming", _cameraFraming);
}

namespace {

// What else in the game keeps a value under `key`, or nullptr: an upgrade saved there would read
// the level number or a wallet as the level bought, and write over it.
const char* GameKeyOwner(const std::string& key) {
    struct Owned {
        std::string Key;
        bool Prefix;
        const char* Owner;
    };
    const Owned keys[] = {
        {PlayerLevel::ProgressionInfo::CURRENT_LEVEL_SAVE_KEY, false, "the level number"},
        {Currency::Wallet::WALLET_SAVE_KEY, true, "the wallets"},
        {VibroService::VibroSettings::VIBRO_SAVE_KEY, false, "the vibration setting"},
        {Sound::SoundSettings::SOUND_SAVE_KEY, false, "the sound setting"},
        {LevelSpawner::RandomIDShuffle::LAST_ID_VALUE_SAVE_KEY, true, "the level shuffle"},
        {LevelSpawner::RandomIDShuffle::LAST_VALUE_SAVE_KEY, true, "the level shuffle"},
        {FormHintSystem::TAKEN_SAVE_KEY, true, "the form hints"},
    };
    for (const Owned& owned : keys)
        if (owned.Prefix ? key.rfind(owned.Key, 0) == 0 : key == owned.Key)
            return owned.Owner;
    return nullptr;
}

} // namespace

platform::FieldProblem CTProvider::CheckFields() const {
    if (!_economy)
        return {};
    for (const Currency::Upgrade* upgrade : {_economy->RewardUpgrade(), _economy->SpeedUpgrade()})
        if (upgrade)
            if (const char* owner = GameKeyOwner(upgrade->SaveKey()))
                return {"/_economy", "the save key \"" + upgrade->SaveKey() + "\" of assets/" +
                                         upgrade->AssetPath() +
                                         " (at /fields/_saveKey) is where the game keeps " + owner +
                                         "; give the upgrade a key of its own"};
    return {};
}

std::unique_ptr<ecs::Systems> CTProvider::GetSystems(ecs::World& world, ecs::Systems& endFrame,
                                                     ecs::Systems& mainSystems) {
    auto group = std::make_unique<ecs::Systems>(world, GROUP_NAME);
    if (!Root::ContainerComponentModel::AppContainer::Instance()) {
        platform::Engine& engine = GetEngine();
        engine.GetLog().Warning(std::string(MISSING_CONTAINER_WARNING) +
                                "\nLOOK AT: " + MISSING_CONTAINER_HELP);
        engine.Haptics().Vibrate();
        engine.LoadScene(0);
        return group;
    }
    _levelCheck = std::make_unique<RaceLevelCheck>(_moveConfig.Get());
    mainSystems.Inject<LevelSpawner::ILevelCheck>(_levelCheck.get());
    // The order is the game's: later systems rely on what earlier ones did in the same frame.
    group->Add<GameInit>();
    group->Add<CameraFocusSystem>(_cameraFraming.Get());
    // Controls and the opponents' decisions become ChangeFormCall before the sensors and the
    // blocking decide whether a change may happen, and ChangeFormSystem carries it out.
    group->Add<PlayerControls>();
    group->Add<ObstaclesSensorSystem>();
    group->Add<TerrainDetectionSystem>();
    group->Add<BlockFormChangingSystem>();
    // Sees the player's request and this frame's block before ChangeFormSystem drops the request.
    group->Add<RefusedPressSystem>();
    group->Add<ArtificialIdiotSystem>(_aiDefaultConfig.Get());
    group->Add<ChangeFormSystem>();
    group->Add<ChooseActionSystem>(_moveConfig.Get());
    // Between the choice of this frame's speeds and the systems that move by them.
    group->Add<SpeedUpgradeSystem>(_economy.Get());
    // The opponents' rubber band scales the speeds just chosen, before anyone moves by them.
    group->Add<PaceSystem>(_aiDefaultConfig.Get());
    // Caps those speeds for racers past the finish, so they stop on the run-out.
    group->Add<FinishBrakingSystem>(_moveConfig.Get());
    group->Add<MovingSystem>();
    group->Add<FlyingSystem>();
    group->Add<SwimmingSystem>();
    group->Add<ClimbingSystem>();
    group->Add<ClimbingUpSystem>();
    group->Add<ActorSystem>();
    group->Add<FinishSystem>();
    // A state it requests is entered this frame: the clean-up and the handlers below run after it.
    group->Add<CompetitionTracker>();
    group->Add<ChangeFormButtonSystem>(_buttonsConfig.Get());
    // Once the buttons are laid out and marked: the hint over one, the shake of a refused one.
    group->Add<FormHintSystem>();
    group->Add<ConfettiSystem>();
    // For the player's eyes only, from where everyone is once all have moved; the result is worked
    // out in the frame the tracker decides, while the race is still in place.
    group->Add<RaceProgressSystem>();
    group->Add<RaceResultSystem>(_resultWords.Get());
    group->Add<FailAdviceSystem>(_moveConfig.Get());
    // A win's coins go into the round reward in the frame the win is asked for, before
    // OnRoundCompletedEnter pays the reward out.
    group->Add<EventHandlers::RoundRewardSystem>(_economy.Get());
    // State clean-up comes after every gameplay system and before the state entry handlers, so a
    // state requested by gameplay is entered in the same frame.
    group->Add<StateCleanupSystem>();
    // OnRestartRoundEnter before OnNextLevelEnter: the NextLevelState it asks for is entered this frame.
    group->Add<EventHandlers::OnRestartRoundEnter>();
    group->Add<EventHandlers::OnNextLevelEnter>();
    group->Add<EventHandlers::OnGamePlayStateEnter>();
    group->Add<EventHandlers::OnRoundCompletedEnter>();
    group->Add<EventHandlers::OnRoundFailedEnter>();
    // The sounds come after everything they voice: this frame's movement, form changes and
    // finishes, the states entered this frame and the payments their handlers made.
    group->Add<Sound::RacerSoundSystem>();
    group->Add<Sound::RoundSoundSystem>();
    group->Add<Sound::MusicSystem>();
    group->Add<Utils::TimedDestructorSystem>();
    // Shows the pause overlay the program asked for, or lifts the pause on a tap to continue.
    group->Add<GamePauseSystem>();

    endFrame.OneFrame<StateEnter>();
    endFrame.OneFrame<ChangeFormCall>();
    endFrame.OneFrame<ChangeFormButtonDown>();
    endFrame.OneFrame<MovingTag>();
    endFrame.OneFrame<SwimmingTag>();
    endFrame.OneFrame<FlyingTag>();
    endFrame.OneFrame<ClimbingTag>();
    endFrame.OneFrame<BlockFormChanging>();
    endFrame.OneFrame<BlockedByObstaclesTag>();
    endFrame.OneFrame<OnTerrainTag>();
    endFrame.OneFrame<FormChangeRefused>();
    endFrame.OneFrame<ResumeRequest>();
    endFrame.OneFrame<Sound::ClickSignal>();
    return group;
}

} // namespace Modules::CT
