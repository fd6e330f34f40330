#pragma once
namespace platform {
class TypeRegistry;
}

namespace Modules::UserInput {
// Registers the input module's behaviours and data assets for data files.
void RegisterUserInputTypes(platform::TypeRegistry& types);
} // namespace Modules::UserInput
