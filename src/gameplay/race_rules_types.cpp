#include "gameplay/race_rules_types.h"

#include "gameplay/ai/ai_config.h"
#include "gameplay/finish/confetti.h"
#include "gameplay/finish/finish_components.h"
#include "platform/core/type_registry.h"

namespace Modules::CT {

void RegisterRaceRulesTypes(platform::TypeRegistry& types) {
    types.Register<AiDefaultConfig>();
    types.Register<AiLevelConfigTemplate>();
    types.Register<AiPaceTemplate>();
    types.Register<FinishTemplate>();
    types.Register<Confetti>();
}

} // namespace Modules::CT
