/*
 * Gives the type registry the application behaviours: the delayed scene load and the frame rate
 * setup.
 */
#include "frame/app/app_types.h"

#include "frame/app/app_startup.h"
#include "frame/app/fps_locker.h"
#include "platform/core/type_registry.h"

namespace Modules::App {

void RegisterAppTypes(platform::TypeRegistry& types) {
    types.Register<AppStartup>();
    types.Register<FPSLocker>();
}

} // namespace Modules::App
