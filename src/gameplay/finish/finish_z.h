#pragma once
// Where the race ends: the z of the nearest finish line; without one, the far end of the furthest
// segment (extra area included); with neither, the lowest float.
#include "ecs/ecs.h"
#include "gameplay/components/terrain.h"
#include "gameplay/finish/finish_components.h"
#include "views/view_hub/scene_view.h"

#include <algorithm>
#include <limits>

namespace Modules::CT {

inline float FinishZOf(ecs::Filter<ecs::Inc<Finish, ViewHub::SceneView>>& finishLines,
                       ecs::Filter<ecs::Inc<Terrain>>& terrains) {
    if (!finishLines.IsEmpty()) {
        float z = std::numeric_limits<float>::max();
        finishLines.Each([&](const ViewHub::SceneView& view) {
            if (platform::Transform* line = view.Transform.Get())
                z = std::min(z, line->Position().z);
        });
        return z;
    }
    float z = std::numeric_limits<float>::lowest();
    terrains.Each([&](const Terrain& segment) { z = std::max(z, segment.EndZ); });
    return z;
}

} // namespace Modules::CT
