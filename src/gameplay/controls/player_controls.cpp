#include "gameplay/controls/player_controls.h"

#include "gameplay/components/form_change.h"

#include <array>

namespace Modules::CT {

namespace {
// The number row's keys 1 to 5 give the terrain kinds 0 to 4, in this order of precedence.
constexpr std::array<platform::Key, 5> FORM_KEYS = {platform::Key::Alpha1, platform::Key::Alpha2,
                                                    platform::Key::Alpha3, platform::Key::Alpha4,
                                                    platform::Key::Alpha5};
} // namespace

void PlayerControls::Run() {
    if (_gameplay.IsEmpty() || _player.IsEmpty())
        return;
    TerrainType kind = TerrainType::Null;
    const platform::Input& input = _engine->GetInput();
    for (std::size_t i = 0; i < FORM_KEYS.size(); ++i)
        if (input.GetKeyDown(FORM_KEYS[i])) {
            kind = static_cast<TerrainType>(i);
            break;
        }
    // A button press beats a key, and the frame's last press wins. A press of no kind (a button
    // not laid out yet) asks for nothing: a racer must never be left without a form.
    _buttonsDown.Each([&](const ChangeFormButtonDown& down) {
        if (down.TerrainType != TerrainType::Null)
            kind = down.TerrainType;
    });
    if (kind == TerrainType::Null)
        return;
    _player.Each([&](ecs::Entity e) { _world->Get<ChangeFormCall>(e).TerrainType = kind; });
}

} // namespace Modules::CT
