#pragma once
// What the game does on entering each state. Each handler acts once in a frame in which its state
// was entered, however many such entities there are.
#include "economy/currency/wallet.h"
#include "ecs/ecs.h"
#include "flow/states/game_states.h"
#include "levels/spawning/level_components.h"
#include "platform/core/engine.h"

namespace Modules::CT::EventHandlers {

using EventGroup::StateEnter;

// Replays the current level: asks for NextLevelState, which the next handler enters this frame.
// That state is entered after the state clean-up has run, so this handler reports its entry.
class OnRestartRoundEnter final : public ecs::ISystem {
public:
    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_signal);
        in.Optional(_engine);
    }
    void Run() override;

private:
    ecs::World* _world = nullptr;
    platform::Engine* _engine = nullptr;
    ecs::Filter<ecs::Inc<EventGroup::RestartRoundState, StateEnter>> _signal;
};

// Asks for the level of the current level number, clears the round reward and hides every screen;
// once the level is reported in place (still in NextLevelState), shows tap-to-start.
class OnNextLevelEnter final : public ecs::ISystem {
public:
    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_signal);
        in(_levelSpawned);
        in(_nextLevel);
        in(_wallets);
    }
    void Run() override;

private:
    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<EventGroup::NextLevelState, StateEnter>> _signal;
    ecs::Filter<ecs::Inc<LevelSpawner::LevelSpawnedSignal>> _levelSpawned;
    ecs::Filter<ecs::Inc<EventGroup::NextLevelState>> _nextLevel;
    Currency::WalletsFacade* _wallets = nullptr;
};

// Shows the race screen.
class OnGamePlayStateEnter final : public ecs::ISystem {
public:
    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_signal);
    }
    void Run() override;

private:
    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<EventGroup::GamePlayState, StateEnter>> _signal;
};

// Shows the win screen and pays the round reward (the level number was advanced and saved as the
// win was decided, before any report of it).
class OnRoundCompletedEnter final : public ecs::ISystem {
public:
    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_signal);
        in(_wallets);
        in(_engine);
    }
    void Run() override;

private:
    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<EventGroup::RoundCompletedState, StateEnter>> _signal;
    Currency::WalletsFacade* _wallets = nullptr;
    platform::Engine* _engine = nullptr;
};

// Shows the loss screen; nothing is paid and the level number stays.
class OnRoundFailedEnter final : public ecs::ISystem {
public:
    void Inject(ecs::Injector& in) override {
        in(_world);
        in(_signal);
    }
    void Run() override;

private:
    ecs::World* _world = nullptr;
    ecs::Filter<ecs::Inc<EventGroup::RoundFailedState, StateEnter>> _signal;
};

} // namespace Modules::CT::EventHandlers
