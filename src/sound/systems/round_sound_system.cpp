#include "sound/systems/round_sound_system.h"

#include "sound/sound_names.h"

#include <cmath>

namespace Modules::Sound {

using namespace EventGroup;

void RoundSoundSystem::Run() {
    platform::AudioService& audio = _engine->Audio();
    if (!_formButtons.IsEmpty() || !_clicks.IsEmpty())
        audio.Play(CLICK); // presses in one frame sound as one
    _playerFinished.Each([&](ecs::Entity e, const ViewHub::SceneView& view) {
        const platform::SceneObject* racer = view.SceneObject.Get();
        audio.Play(FINISH, {.Racer = racer ? racer->Name() : std::string()});
        // Adding the tag takes the entity out of the filter; the walk skips it safely.
        _world->Get<FinishHeardTag>(e);
    });
    _entered.Each([&](ecs::Entity e) {
        if (_world->Has<GamePlayState>(e))
            audio.Play(RACE_START);
        else if (_world->Has<RoundCompletedState>(e))
            audio.Play(WIN);
        else if (_world->Has<RoundFailedState>(e))
            audio.Play(LOSE);
    });
    // The round's reward is paid as the result comes up; other wallet changes (a new round's reward
    // set back to zero) are no payment.
    if (!_won.IsEmpty())
        _walletChanges.Each([&](ecs::Entity) { audio.Play(COIN); });
    // The displays count in the currency systems, after this one: a tick is heard a frame late,
    // once for the coins counted since (a fast count-up is one tick a frame, not a burst).
    _coinDisplays.Each([&](ecs::Entity e, const Currency::CoinCounterView& view) {
        const auto shown = static_cast<int64_t>(std::floor(view.Shown));
        const bool known = _world->Has<CoinTickHeard>(e);
        CoinTickHeard& heard = _world->Get<CoinTickHeard>(e);
        if (known && view.Counting && shown > heard.Shown)
            audio.Play(COIN_TICK);
        heard.Shown = shown;
    });
}

} // namespace Modules::Sound
