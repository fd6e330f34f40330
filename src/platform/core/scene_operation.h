#pragma once
// SceneOperation: an additive scene load or unload in progress. The engine advances it at the
// start of each frame; callers poll IsDone() and Progress().
#include <string>

namespace platform {

class Scene;

class SceneOperation {
public:
    enum class Kind { Load, Unload };
    SceneOperation(Kind kind, std::string sceneName) : _kind(kind), _sceneName(std::move(sceneName)) {}

    Kind GetKind() const { return _kind; }
    const std::string& SceneName() const { return _sceneName; }
    bool IsDone() const { return _done; }
    // 0 when asked, 1 when done.
    float Progress() const { return _progress; }
    // The loaded scene, once a load is done.
    Scene* Result() const { return _result; }

private:
    friend class Engine;
    Kind _kind;
    std::string _sceneName;
    std::string _file; // for loads: the scene file, relative to the data folder
    int _stage = 0;
    bool _done = false;
    float _progress = 0.0f;
    Scene* _result = nullptr;
};

} // namespace platform
