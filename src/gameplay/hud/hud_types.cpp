#include "gameplay/hud/hud_types.h"

#include "gameplay/hints/fail_advice.h"
#include "gameplay/hud/race_progress_bar.h"
#include "gameplay/hud/race_result.h"
#include "gameplay/hud/result_words.h"
#include "platform/core/type_registry.h"

namespace Modules::CT {

void RegisterHudTypes(platform::TypeRegistry& types) {
    types.Register<RaceProgressBar>();
    types.Register<RaceResultText>();
    types.Register<FailAdviceText>();
    types.Register<ResultWords>();
}

} // namespace Modules::CT
