#pragma once
// Transform fields in data files: a transform is named by the scene object it belongs to, so a
// TransformRef is listed as a reference to that object.
#include "platform/core/fields.h"
#include "platform/core/scene_object.h"

namespace Modules::CT {

inline void TransformField(platform::FieldVisitor& v, const char* name, platform::TransformRef& field) {
    platform::Ref<platform::SceneObject> owner(field ? &field->Owner() : nullptr);
    v(name, owner);
    field = owner ? platform::TransformRef(owner->GetTransform()) : platform::TransformRef();
}

} // namespace Modules::CT
