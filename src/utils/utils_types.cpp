/*
 * Hands the module's three data assets and four behaviours to the type registry, one include and
 * one Register line for each. DestroyTag and its system belong to the ECS and are not listed here.
 */
#include "utils/utils_types.h"

#include "utils/effects/anim_tween.h"
#include "utils/effects/destroy_in_time.h"
#include "utils/effects/tap_anim_trigger.h"
#include "utils/effects/tap_fx.h"
#include "utils/values/mapping_range.h"
#include "utils/values/upgradable_value.h"
#include "utils/values/upgradable_vector.h"

namespace Modules::Utils {

void RegisterUtilsTypes(platform::TypeRegistry& types) {
    types.Register<UpgradableValue>();
    types.Register<UpgradableVector>();
    types.Register<MappingRange>();
    types.Register<DestroyInTime>();
    types.Register<AnimTween>();
    types.Register<TapAnimTrigger>();
    types.Register<TapFX>();
}

} // namespace Modules::Utils
