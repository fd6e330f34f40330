#include "gameplay/hud/hud_types.h"

#include "gameplay/hud/race_progress_bar.h"
#include "gameplay/hud/race_result.h"
#include "platform/core/type_registry.h"

namespace Modules::CT {

void RegisterHudTypes(platform::TypeRegistry& types) {
    types.Register<RaceProgressBar>();
    types.Register<RaceResultText>();
}

} // namespace Modules::CT
