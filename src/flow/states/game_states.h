#pragma once
// The game's flow as entities: a state is an entity with its state tag, GameState, and StateEnter
// in the frame it was created. Every tag is empty; `Name` is what reports and logs show.

namespace Modules::EventGroup {

// Marks every state entity.
struct GameState {};
// Marks a state entity during the frame it was created (a one-frame component).
struct StateEnter {};
// Prepare and spawn the current level, then wait for the player to start.
struct NextLevelState {
    static constexpr const char* Name = "NextLevelState";
};
// The race is running.
struct GamePlayState {
    static constexpr const char* Name = "GamePlayState";
};
// The player won the round.
struct RoundCompletedState {
    static constexpr const char* Name = "RoundCompletedState";
};
// The player lost the round.
struct RoundFailedState {
    static constexpr const char* Name = "RoundFailedState";
};
// Transient: replay the current level.
struct RestartRoundState {
    static constexpr const char* Name = "RestartRoundState";
};

template <class T>
concept StateTag = requires {
    T::Name;
};

} // namespace Modules::EventGroup
