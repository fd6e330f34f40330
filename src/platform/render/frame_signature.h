#pragma once
// FrameSignature: a 64-bit digest of everything a RenderFrame draws (sizes, camera, environment,
// shapes, shadows, UI quads and the font atlas's revision), so a program can leave out drawing a
// frame that looks exactly like the last one drawn. A browser shows the last drawn frame until a
// new one is drawn, and a frame not drawn costs neither the GPU nor, where the browser composites
// in software, the read back of the picture.
#include "platform/render/render_frame.h"

#include <cstdint>

namespace platform {

uint64_t FrameSignature(const RenderFrame& frame);

} // namespace platform
