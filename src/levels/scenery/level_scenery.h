#pragma once
// LevelScenery: on a level's environment object; when the level starts it makes the props beside
// the track and the skyline from its theme's data and the level's seed (scenery_builder.h), as
// two shape sets on child objects. The level file names the theme and gives the track's extent.
#include "levels/scenery/scenery_theme.h"
#include "platform/core/behaviour.h"

namespace Modules::LevelSpawner {

class LevelScenery final : public platform::Behaviour {
    SB_OBJECT(LevelScenery)
public:
    void Fields(platform::FieldVisitor& v) override;
    // Built at Start rather than Awake: the level is still being put together while it wakes.
    void Start() override;

private:
    platform::Ref<SceneryTheme> _theme;
    int32_t _seed = 0;
    float _fromZ = -30.0f; // the track's extent along z and its half width
    float _toZ = 200.0f;
    float _halfWidth = 4.0f;
    float _groundY = -8.0f; // the valley floor the props stand on
};

} // namespace Modules::LevelSpawner
