/*
 * Collects shape instances into batches for two layers, then puts each layer's solid batches
 * first.
 */
#include "platform/render/render_frame.h"

#include <algorithm>

namespace platform {

// Size, matrices, camera position and environment keep their old values.
void RenderFrame::Clear() {
    HasCamera = false;
    Batches.clear();
    OverUi.clear();
    Shadows.clear();
    Ui.Clear();
}

std::size_t RenderFrame::InstanceCount() const {
    std::size_t n = 0;
    for (const auto* layer : {&Batches, &OverUi})
        for (const auto& b : *layer)
            n += b.Instances.size();
    return n;
}

ShapeBatch& RenderFrame::BatchFor(Primitive shape, bool lit, bool transparent, FrameLayer layer) {
    auto& batches = layer == FrameLayer::Scene ? Batches : OverUi;
    for (auto& b : batches)
        if (b.Shape == shape && b.Lit == lit && b.Transparent == transparent)
            return b;
    // Growing the vector may move its batches, so a reference from an earlier call for this layer
    // may dangle.
    batches.push_back({shape, lit, transparent, {}});
    return batches.back();
}

void RenderFrame::OrderBatches() {
    for (auto* layer : {&Batches, &OverUi})
        std::stable_partition(layer->begin(), layer->end(),
                              [](const ShapeBatch& b) { return !b.Transparent; });
}

} // namespace platform
