#include "platform/ui/canvas_order.h"

#include "platform/core/scene_order.h"
#include "platform/core/scene_walk.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"

#include <algorithm>

namespace platform {

std::vector<DrawnCanvas> CanvasesInDrawingOrder(Engine& engine) {
    // The enabled canvases are listed as they enable; those a walk of the scenes would find (the
    // first canvas of each object it reaches) are put in its order.
    const SceneOrder order(engine);
    std::vector<DrawnCanvas> canvases;
    for (Canvas* canvas : engine.UIEvents().Targets().Canvases())
        if (canvas->IsActiveAndEnabled() && order.Walked(canvas->Owner()) &&
            FindExact<Canvas>(canvas->Owner()) == canvas)
            canvases.push_back({&canvas->Owner(), canvas});
    std::sort(canvases.begin(), canvases.end(), [&](const DrawnCanvas& a, const DrawnCanvas& b) {
        if (a.Settings->SortOrder() != b.Settings->SortOrder())
            return a.Settings->SortOrder() < b.Settings->SortOrder();
        return order.Before(*a.Object, *b.Object);
    });
    return canvases;
}

} // namespace platform
