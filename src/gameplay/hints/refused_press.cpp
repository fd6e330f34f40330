#include "gameplay/hints/refused_press.h"

#include "gameplay/components/terrain_kind.h"
#include "platform/report/event_report.h"

namespace Modules::CT {

void RefusedPressSystem::Run() {
    _blocked.Each([&](const Actor& actor, const ChangeFormCall& call) {
        const TerrainType wanted = call.TerrainType;
        // Asking for the form it already has changes nothing either way: nothing to show.
        if (wanted == TerrainType::Null || wanted == FormKind(actor))
            return;
        _world->Get<FormChangeRefused>(_world->NewEntity()).TerrainType = wanted;
        if (_engine)
            _engine->Report().Post("form_refused", {{"to", TerrainTypeName(wanted)}});
    });
}

} // namespace Modules::CT
