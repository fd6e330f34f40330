#include "platform/ui/canvas_order.h"

#include "platform/core/scene_walk.h"
#include "platform/ui/canvas.h"

#include <algorithm>

namespace platform {

std::vector<DrawnCanvas> CanvasesInDrawingOrder(Engine& engine) {
    std::vector<DrawnCanvas> canvases;
    WalkScenes(engine, [&](SceneObject& o) {
        if (const Canvas* canvas = FindExact<Canvas>(o); canvas && canvas->IsActiveAndEnabled())
            canvases.push_back({&o, canvas});
        return true;
    });
    std::stable_sort(canvases.begin(), canvases.end(), [](const DrawnCanvas& a, const DrawnCanvas& b) {
        return a.Settings->SortOrder() < b.Settings->SortOrder();
    });
    return canvases;
}

} // namespace platform
