#pragma once
// The UI's sprites, drawn as vector shapes (no image files): form icons (icon-bike, icon-scooter,
// icon-climber, icon-glider, icon-bulldozer), button backgrounds (button-back and its coloured
// kinds), selection-ring, icon-coin, icon-vibro-on / -off and icon-sound-on / -off. Icons keep
// their proportions, fitted to the largest square centred in their rectangle; backgrounds and the
// ring fill the rectangle with its corner radius. Each sprite has its own colours, multiplied by the
// image's colour (the sheen on a button background stays white, else a tinted button would lose it).
#include "platform/render/ui_draw_list.h"
#include "platform/ui/rect.h"

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

namespace platform {

// Draws `sprite` over `area` (screen pixels; `cornerRadius` in pixels too). False, and nothing
// drawn, when the name is none of ours.
bool AddIcon(std::string_view sprite, const Rect& area, float cornerRadius, const glm::vec4& tint,
             UiDrawList& out, const Behaviour* source = nullptr);
bool IsIcon(std::string_view sprite);
std::vector<std::string_view> IconNames();

} // namespace platform
