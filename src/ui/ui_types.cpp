#include "ui/ui_types.h"

#include "platform/core/type_registry.h"
#include "ui/entities/key_focus.h"
#include "ui/entities/key_shortcut.h"
#include "ui/entities/safe_area.h"
#include "ui/entities/show_screen_button.h"
#include "ui/screens/ecs_ui_screen.h"
#include "ui/screens/screens_collection.h"
#include "ui/screens/ui_core_systems_provider.h"
#include "ui/switchers/active_switcher.h"
#include "ui/switchers/animator_screen_switch.h"
#include "ui/switchers/canvas_switcher.h"
#include "ui/switchers/move_screen_switch.h"
#include "ui/switchers/raycaster_switcher.h"
#include "ui/switchers/sleep_switcher.h"

namespace Modules::UICoreECS {

void RegisterUiTypes(platform::TypeRegistry& types) {
    types.Register<ScreensCollection>();
    types.Register<ECSUIScreen>();
    types.Register<UICoreSystemsProvider>();
    types.Register<ActiveSwitcher>();
    types.Register<KeyShortcut>();
    types.Register<KeyFocus>();
    types.Register<CanvasSwitcher>();
    types.Register<RaycasterSwitcher>();
    types.Register<MoveScreenSwitch>();
    types.Register<SleepSwithcer>();
    types.Register<AnimatorScreenSwitch>();
    types.Register<ShowScreenButton>();
    types.Register<SafeArea>();
}

} // namespace Modules::UICoreECS
