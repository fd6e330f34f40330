#pragma once
// Scene: a set of root scene objects loaded together. A scene is live once its objects have been
// built; only then do they become active and get their lifecycle calls.
#include "platform/core/scene_object.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex)
        : _engine(&engine), _name(std::move(name)), _buildIndex(buildIndex) {}
    Engine& GetEngine() const { return *_engine; }
    const std::string& Name() const { return _name; }
    // The index in the build list, or -1 for a scene loaded by name or made at run time.
    int BuildIndex() const { return _buildIndex; }
    bool IsLive() const { return _live; }
    std::vector<SceneObject*> RootObjects() const;
    std::size_t RootCount() const { return _roots.size(); }
    // Whether root a comes before root b (a root that is not here comes after those that are).
    bool RootBefore(const SceneObject& a, const SceneObject& b) const;
    // The first root object with this name, or nullptr.
    SceneObject* FindRoot(std::string_view name) const;

    // Takes ownership of a root object (activating it when the scene is live).
    SceneObject& AddRoot(std::unique_ptr<SceneObject> object);
    // Makes the scene live: its objects become active and are woken.
    void GoLive();

private:
    friend class Engine;
    friend class SceneObject;
    std::unique_ptr<SceneObject> TakeRoot(SceneObject& object);

    Engine* _engine;
    std::string _name;
    int _buildIndex;
    bool _live = false;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

} // namespace platform
