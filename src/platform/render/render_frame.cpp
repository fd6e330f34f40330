#include "platform/render/render_frame.h"

#include <algorithm>

namespace platform {

void RenderFrame::Clear() {
    HasCamera = false;
    Batches.clear();
    Shadows.clear();
    Ui.Clear();
}

std::size_t RenderFrame::InstanceCount() const {
    std::size_t n = 0;
    for (const auto& b : Batches)
        n += b.Instances.size();
    return n;
}

ShapeBatch& RenderFrame::BatchFor(Primitive shape, bool lit, bool transparent) {
    for (auto& b : Batches)
        if (b.Shape == shape && b.Lit == lit && b.Transparent == transparent)
            return b;
    Batches.push_back({shape, lit, transparent, {}});
    return Batches.back();
}

void RenderFrame::OrderBatches() {
    std::stable_partition(Batches.begin(), Batches.end(), [](const ShapeBatch& b) { return !b.Transparent; });
}

} // namespace platform
