#pragma once
// What the player's pointer did, as tags. The screen signals each sit on an entity of their own;
// the pointer tags sit on the entity of the scene object that was pressed and last one frame.

namespace Modules::UserInput {

// The pointer went down on the screen; lives from the tracker's run in that frame to its next run.
struct OnScreenTapDown {};
// The pointer went up; lives from the tracker's run in that frame to its next run.
struct OnScreenTapUp {};
// The pointer is down now; the entity exists for as long as the press lasts.
struct OnScreenHold {};
// A pressed scene object's entity, in the frame of the press (one-frame).
struct PointerDown {};
// A scene object's entity, in the frame the press on it was released (one-frame).
struct PointerUp {};
// A scene object's entity, in the frame a press on it was released on it (one-frame).
struct PointerClick {};

} // namespace Modules::UserInput
