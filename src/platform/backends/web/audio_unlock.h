#pragma once
// The page's audio waits for the player: browsers refuse to start sound before a touch, a click or
// a key (and warn in the console when a page tries). StartAudioOnFirstGesture calls `start` inside
// the first such event, where starting audio is allowed, and once only; an audio context the
// browser still holds suspended is resumed on the gestures after it.
#include <functional>

namespace platform {

void StartAudioOnFirstGesture(std::function<void()> start);

} // namespace platform
