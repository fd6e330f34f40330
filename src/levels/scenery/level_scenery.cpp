#include "levels/scenery/level_scenery.h"

#include "levels/scenery/scenery_builder.h"
#include "platform/core/scene_object.h"
#include "platform/render/shape_set.h"

#include <memory>

namespace Modules::LevelSpawner {

void LevelScenery::Fields(platform::FieldVisitor& v) {
    v("_theme", _theme);
    v("_seed", _seed);
    v("_fromZ", _fromZ);
    v("_toZ", _toZ);
    v("_halfWidth", _halfWidth);
    v("_groundY", _groundY);
}

void LevelScenery::Start() {
    const SceneryTheme* theme = _theme.Get();
    if (!theme)
        return;
    const SceneryArea area{_fromZ, _toZ, _halfWidth, _groundY};
    const auto seed = uint32_t(_seed);
    platform::SceneObject& owner = Owner();
    auto addSet = [&](const char* name, std::vector<platform::ShapeSetItem> items, float drawDistance,
                      bool followCamera) {
        auto child = std::make_unique<platform::SceneObject>(owner.GetEngine(), name);
        auto& set = child->AddBehaviour<platform::ShapeSet>();
        set.SetItems(std::move(items));
        set.DrawDistance = drawDistance;
        set.FollowCameraZ = followCamera;
        owner.AddChild(std::move(child));
    };
    addSet("Props", BuildProps(*theme, area, seed), theme->DrawDistance, false);
    addSet("Skyline", BuildSkyline(*theme, area, seed), 0.0f, true);
}

} // namespace Modules::LevelSpawner
