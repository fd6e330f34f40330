#pragma once
// Scene files (data/scenes/*.scene.json):
//   {"objects": [{"name": "App", "id": "app", "active": true, "layer": 0,
//                 "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//                 "behaviours": [{"type": "FPSLocker", "id": "locker", "enabled": true,
//                                 "fields": {"_targetFPS": 60}}],
//                 "children": [ ...objects... ]}]}
// "rotation" is Euler angles in degrees. Ids are unique in the file and are what {"ref": "id"}
// fields point at. Only "name" is required. An object may also be a copy of a template, with
// overrides, and fields may name templates: see object_node_builder.h.
#include <string>

namespace platform {

class Engine;
class Scene;

// Builds every object of the file as roots of `scene` (which must not be live yet); throws
// DataError with the file, the JSON pointer and what was expected.
void LoadSceneFile(Engine& engine, const std::string& relativePath, Scene& scene);

} // namespace platform
