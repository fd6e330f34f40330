/*
 * Turns the screen's safe rectangle into anchor fractions for a RectTransform. Init finds the
 * panel and calls Refresh, which hands over to ApplySafeArea only when the screen differs from the
 * last fit.
 */
#include "ui/entities/safe_area.h"

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

#include <cstdio>
#include <string>

namespace Modules::UICoreECS {

void SafeArea::Init(ecs::World& world, ecs::Entity) {
    _world = &world;
    Panel = Owner().GetComponent<platform::RectTransform>();
    if (!Panel) {
        GetEngine().GetLog().Error("Cannot apply safe area - no RectTransform found on " + Owner().Name());
        GetEngine().Destroy(Owner());
        return;
    }
    Refresh();
}

void SafeArea::Refresh() {
    const platform::Rect area = GetSafeArea();
    const platform::Screen& screen = GetEngine().GetScreen();
    const glm::ivec2 size{screen.Width(), screen.Height()};
    // Size and orientation are recorded here but the area in ApplySafeArea, so calling that
    // directly updates only the area.
    if (area != LastSafeArea || size != LastScreenSize || screen.Orientation() != LastOrientation) {
        LastScreenSize = size;
        LastOrientation = screen.Orientation();
        ApplySafeArea(area);
    }
}

platform::Rect SafeArea::GetSafeArea() {
    return GetEngine().GetScreen().SafeArea();
}

void SafeArea::ApplySafeArea(platform::Rect area) {
    // Stored before the switches below change `area`; otherwise Refresh would compare an adjusted
    // rectangle with a reported one and could refit on every call.
    LastSafeArea = area;
    const platform::Screen& screen = GetEngine().GetScreen();
    const float width = static_cast<float>(screen.Width());
    const float height = static_cast<float>(screen.Height());
    if (!ConformX) {
        area.X = 0.0f;
        area.Width = width;
    }
    if (!ConformY) {
        area.Y = 0.0f;
        area.Height = height;
    }
    if (platform::RectTransform* panel = Panel.Get()) {
        // On a 1000 by 2000 screen, an area with y 100 and height 1800 gives vertical anchors 0.05
        // and 0.95.
        panel->SetAnchorMin({area.X / width, area.Y / height});
        panel->SetAnchorMax({(area.X + area.Width) / width, (area.Y + area.Height) / height});
    }
    if (Logging) {
        char line[256];
        std::snprintf(line, sizeof line, ": x=%g, y=%g, w=%g, h=%g on full extents w=%g, h=%g", area.X,
                      area.Y, area.Width, area.Height, width, height);
        GetEngine().GetLog().Info("New safe area applied to " + Owner().Name() + line);
    }
}

} // namespace Modules::UICoreECS
