/*
 * Places a row's active children in two passes: one counts them, the next spaces them in child
 * order from the left end.
 */
#include "platform/ui/horizontal_layout.h"

#include "platform/core/scene_object.h"

namespace platform {

void HorizontalLayout::Arrange() {
    SceneObject& row = Owner();
    std::size_t shown = 0;
    for (std::size_t i = 0; i < row.ChildCount(); ++i)
        shown += row.Child(i).ActiveSelf();
    // Three shown at width 200 start at -200 and land on -200, 0 and 200; the zero case keeps the
    // unsigned count from wrapping.
    float x = -0.5f * _cellWidth * static_cast<float>(shown > 0 ? shown - 1 : 0);
    for (std::size_t i = 0; i < row.ChildCount(); ++i) {
        Transform& t = row.Child(i).GetTransform();
        if (!row.Child(i).ActiveSelf())
            continue;
        t.SetLocalPosition({x, t.LocalPosition().y, t.LocalPosition().z});
        x += _cellWidth;
    }
}

} // namespace platform
