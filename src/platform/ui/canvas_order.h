#pragma once
// The order canvases are drawn in, which is also the order presses look through them (topmost
// first): ascending sort order, equal orders in the order the scenes are walked (persistent scene
// first, then load order, depth first). Drawing and hit testing both take it from here.
#include <vector>

namespace platform {

class Canvas;
class Engine;
class SceneObject;

// A canvas to draw, with its object.
struct DrawnCanvas {
    SceneObject* Object = nullptr;
    const Canvas* Settings = nullptr;
};

// The enabled canvases of the engine's loaded scenes in drawing order (the last one is on top).
std::vector<DrawnCanvas> CanvasesInDrawingOrder(Engine& engine);

} // namespace platform
