#pragma once
// SafeArea: fits its own RectTransform to the screen's safe area (the part no notch or rounded
// corner covers) by setting its anchors to the safe area's fractions of the screen; offsets and
// pivot stay as authored. ConformX / ConformY off keep the full width / height. It fits once, when
// its screen initialises it; a later rotation or resize does not refit it.
#include "ecs/ecs.h"
#include "ecs/world_ref.h"
#include "platform/core/fields.h"
#include "platform/ui/rect.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "ui/entities/aui_entity.h"

#include <glm/glm.hpp>

namespace Modules::UICoreECS {

class SafeArea final : public AUIEntity {
    SB_OBJECT(SafeArea)
public:
    void Fields(platform::FieldVisitor& v) override {
        v("ConformX", ConformX);
        v("ConformY", ConformY);
        v("Logging", Logging);
    }
    // Without a RectTransform on its object it logs an error and destroys that object.
    void Init(ecs::World& world, ecs::Entity screen) override;
    // Fits again when the safe area, the screen size or the orientation differ from the last fit.
    void Refresh();
    platform::Rect GetSafeArea();
    void ApplySafeArea(platform::Rect area);

    platform::Ref<platform::RectTransform> Panel;
    platform::Rect LastSafeArea{}; // as the screen reported it, before conforming
    glm::ivec2 LastScreenSize{0, 0};
    platform::ScreenOrientation LastOrientation = platform::ScreenOrientation::AutoRotation;
    bool ConformX = true;
    bool ConformY = true;
    bool Logging = false;

private:
    ecs::WorldRef _world; // null once the start-up has freed the world
};

} // namespace Modules::UICoreECS
