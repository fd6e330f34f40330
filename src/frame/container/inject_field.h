#pragma once
// The pieces of injection that every container sees: the marker, and one injectable field of a type.
#include "frame/container/type_key.h"

#include <functional>
#include <memory>
#include <vector>

namespace Modules::Root::ContainerComponentModel {

// Marks a field for injection. C++ cannot read markers back at run time, so a type marks its fields
// by listing them in `static void InjectFields(InjectFieldList<Self>& f)` (see reflector.h); this tag
// stays as the name of that contract.
struct Inject final {};

// One marked field: its name, the key it is resolved under (its declared type) and how to store a
// resolved service into it. `Assign` takes the object as a pointer to the type the field list
// belongs to.
struct InjectField {
    const char* Name;
    TypeKey Key;
    std::function<void(void* self, const std::shared_ptr<void>& value)> Assign;
};

using InjectFieldArray = std::vector<InjectField>;

} // namespace Modules::Root::ContainerComponentModel
