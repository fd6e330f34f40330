#include "game/ui/title_card.h"

#include "ecs/ecs.h"
#include "frame/ecs/ecs_startup.h"
#include "game/ui/screen_ids.h"
#include "platform/core/engine.h"
#include "platform/core/scene_object.h"
#include "ui/screens/screen_components.h"

#include <cmath>

namespace Modules::CT::UI {

bool TitleCard::GameScreenShown() {
    auto* startup = Root::ECS::FindEcsStartup(GetEngine());
    if (!startup || !startup->World())
        return false;
    bool shown = false;
    ecs::World& world = *startup->World();
    ecs::Filter<ecs::Inc<UICoreECS::UIScreen>>(world).Each([&](const UICoreECS::UIScreen& screen) {
        shown = shown || (screen.Active && screen.Layer == static_cast<int>(Layers::MainLayer));
    });
    return shown;
}

void TitleCard::Update() {
    if (GameScreenShown()) {
        Owner().SetActive(false);
        return;
    }
    const float period = _dotPeriod > 0.0f ? _dotPeriod : 1.0f;
    const float t = GetEngine().Time().UnscaledTime() / period;
    const float n = static_cast<float>(_dots.size());
    for (std::size_t i = 0; i < _dots.size(); ++i) {
        platform::Image* dot = _dots[i].Get();
        if (!dot)
            continue;
        // Each dot brightens as the light passes it and fades behind.
        const float phase = std::fmod(t - static_cast<float>(i) / n + 1.0f, 1.0f);
        glm::vec4 colour = dot->Color();
        colour.a = 0.3f + 0.7f * std::pow(1.0f - phase, 3.0f);
        dot->SetColor(colour);
    }
}

} // namespace Modules::CT::UI
