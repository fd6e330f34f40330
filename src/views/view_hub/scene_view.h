#pragma once
// SceneView: the scene object that represents an entity. Removing it (or destroying its entity)
// destroys that object with its children; an object already gone is skipped quietly.
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace Modules::ViewHub {

struct SceneView {
    platform::Ref<platform::SceneObject> SceneObject;
    platform::TransformRef Transform;

    void AutoReset() {
        if (platform::SceneObject* object = SceneObject.Get())
            object->GetEngine().Destroy(*object);
        SceneObject = nullptr;
        Transform = {};
    }
};

} // namespace Modules::ViewHub
