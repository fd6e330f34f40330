#pragma once
// The screens module's behaviour and data asset types, for data files.

namespace platform {
class TypeRegistry;
}

namespace Modules::UICoreECS {

void RegisterUiTypes(platform::TypeRegistry& types);

} // namespace Modules::UICoreECS
