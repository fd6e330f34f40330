#pragma once
// The UI of a frame as a draw list: every enabled canvas in sort order, each graphic of it laid out
// for the engine's screen.
#include "platform/render/ui_draw_list.h"

namespace platform {

class Engine;

void BuildUiDrawList(Engine& engine, UiDrawList& out);

} // namespace platform
