/*
 * Adds the pointer listener and UserInputSystems to the registry passed in, one call per class.
 */
#include "input/input_types.h"

#include "input/pointer_listener.h"
#include "input/user_input_systems.h"
#include "platform/core/type_registry.h"

namespace Modules::UserInput {

void RegisterUserInputTypes(platform::TypeRegistry& types) {
    types.Register<UPointerListener>();
    types.Register<UserInputSystems>();
}

} // namespace Modules::UserInput
