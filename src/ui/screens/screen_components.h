#pragma once
// Screen requests and notices, shared by everything that asks for screens.
#include "platform/core/object.h"

namespace Modules::UICoreECS {

class ECSUIScreen;

// A layer with this id shown means: hide every screen of the layer.
inline constexpr int NO_SCREEN_ID = -100;

// A request to show screen ID on layer Layer, on an entity of its own.
struct ShowScreenTag {
    int Layer = 0;
    int ID = 0;
};
// On a screen's registration entity each time the screen is shown.
struct ScreenUpdateTag {};
// UI displays should refresh (one-frame).
struct UIUpdate {};
// A created screen, one entity each for the life of the world; Active while it is the one shown on
// its layer.
struct UIScreen {
    int Layer = 0;
    int ID = 0;
    bool Active = false;
    platform::Ref<ECSUIScreen> Screen;
};

} // namespace Modules::UICoreECS
