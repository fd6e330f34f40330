/*
 * Animates a wallet display from the amount before a gain up to the current amount. Init gives
 * each counter an entity that holds its progress, enabling the counter arms a restart, and Run
 * takes that restart, then advances the shown value by rate times frame time and writes its whole
 * part as text.
 */
#include "economy/currency/coin_counter.h"

#include "platform/core/scene_object.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Modules::Currency {

void CoinCounter::Init(ecs::World& world, ecs::Entity) {
    world.Get<CoinCounterView>(world.NewEntity()).View = this;
}

float CoinCounter::CountTime(float coins) const {
    return _countTime ? _countTime->GetRangedValue(coins) : 1.0f;
}

void CoinCountUpSystem::Run() {
    _counters.Each([&](CoinCounterView& view) {
        CoinCounter* counter = view.View.Get();
        // A hidden counter returns before TakeRestart, so its restart stays armed until the
        // display is active.
        if (!counter || !counter->Owner().ActiveInHierarchy())
            return;
        const auto target = static_cast<float>(_wallets->Get(counter->Wallet).Amount());
        const float before = std::floor(view.Shown);
        if (counter->TakeRestart()) {
            // The first frame shows where the count starts.
            const auto gain = static_cast<float>(std::max(0, _wallets->Get(counter->Gain).Amount()));
            // With 150 in the wallet, a gain of 50 and a time of 2 s, the count starts at 100 and
            // runs at 25 coins a second.
            view.Shown = target - gain;
            const float time = counter->CountTime(gain);
            // Without a positive time the rate covers the whole gain in a millisecond and avoids
            // dividing by zero.
            view.Rate = time > 0.0f ? gain / time : gain * 1000.0f;
            view.Counting = gain > 0.0f;
        } else if (view.Counting && view.Shown < target) {
            view.Shown =
                std::min(target, view.Shown + (_timeService ? view.Rate * _timeService->DeltaTime : target));
            // One signal a frame however many coins were passed: going from 100.4 to 103.1 raises
            // one, with 103.
            if (std::floor(view.Shown) > before)
                _world->Get<CoinTickSignal>(_world->NewEntity()).Shown = static_cast<int32_t>(view.Shown);
        } else {
            view.Shown = target;
            view.Counting = false;
        }
        if (counter->Text)
            counter->Text->SetValue(std::to_string(static_cast<int64_t>(std::floor(view.Shown))));
    });
}

} // namespace Modules::Currency
