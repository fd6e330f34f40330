#pragma once
#include "platform/core/type_registry.h"

namespace Modules::Utils {

// The utility module's data asset and behaviour types.
void RegisterUtilsTypes(platform::TypeRegistry& types);

} // namespace Modules::Utils
