#pragma once
// Depth-first walks over every loaded scene's active objects: the persistent scene first, then the
// others in load order (the order the engine updates them in). Objects whose destroy is queued are
// skipped with their children. `visit(object)` returns false to stop the whole walk.
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

#include <type_traits>
#include <typeinfo>

namespace platform {

template <class F> bool WalkActive(SceneObject& object, F& visit) {
    if (!object.ActiveInHierarchy() || object.IsDestroyQueued())
        return true;
    if (!visit(object))
        return false;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (!WalkActive(object.Child(i), visit))
            return false;
    return true;
}

template <class F> void WalkScenes(Engine& engine, F&& visit) {
    for (SceneObject* root : engine.PersistentScene().RootObjects())
        if (!WalkActive(*root, visit))
            return;
    for (Scene* scene : engine.LoadedScenes())
        for (SceneObject* root : scene->RootObjects())
            if (!WalkActive(*root, visit))
                return;
}

// GetComponent for a final type, without casting every behaviour on the way: walks over whole UI
// trees ask every object, and failed casts were most of their cost. Behaviours whose destroy is
// queued are skipped, as GetComponent skips them.
template <class T> T* FindExact(const SceneObject& object) {
    static_assert(std::is_final_v<T>);
    for (const auto& b : object.Behaviours())
        if (const Behaviour& behaviour = *b; typeid(behaviour) == typeid(T))
            return object.GetComponent<T>();
    return nullptr;
}

// The roots of every loaded scene, in the same order as WalkScenes.
template <class F> void ForEachRoot(Engine& engine, F&& visit) {
    for (SceneObject* root : engine.PersistentScene().RootObjects())
        visit(*root);
    for (Scene* scene : engine.LoadedScenes())
        for (SceneObject* root : scene->RootObjects())
            visit(*root);
}

} // namespace platform
