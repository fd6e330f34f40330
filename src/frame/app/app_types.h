#pragma once
namespace platform {
class TypeRegistry;
}

namespace Modules::App {
// Registers AppStartup and FPSLocker for data files.
void RegisterAppTypes(platform::TypeRegistry& types);
} // namespace Modules::App
