#pragma once
// SceneOrder: where a depth-first walk of the loaded scenes (WalkScenes: the persistent scene
// first, then load order) meets an object, for putting a few objects in that order without
// walking every scene. Comparing two objects costs their depth plus the siblings scanned where
// their paths part.
#include <vector>

namespace platform {

class Engine;
class Scene;
class SceneObject;

class SceneOrder {
public:
    explicit SceneOrder(Engine& engine);
    // False for objects outside the loaded scenes: a walk never meets them.
    bool Walked(const SceneObject& object) const;
    // Whether the walk meets a before b; both must be walked.
    bool Before(const SceneObject& a, const SceneObject& b) const;

private:
    std::size_t SceneIndex(const SceneObject& object) const;

    std::vector<const Scene*> _scenes;
};

} // namespace platform
