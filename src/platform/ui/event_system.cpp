#include "platform/ui/event_system.h"

namespace platform {

// Placeholder until hit-testing lands: nothing is hit.
void UIEventSystem::Process(const std::vector<PointerEvent>&) {
}

PointerHit UIEventSystem::Raycast(const glm::vec2&) const {
    return {};
}

std::optional<glm::vec2> UIEventSystem::LocateUIObject(std::string_view) const {
    return std::nullopt;
}

} // namespace platform
