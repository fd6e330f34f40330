#include "levels/scenery/scenery_theme.h"

namespace Modules::LevelSpawner {

void SceneryProp::Fields(platform::FieldVisitor& v) {
    v("Kind", Kind);
    v("PerTenUnits", PerTenUnits);
    v("MinDistance", MinDistance);
    v("MaxDistance", MaxDistance);
    v("MinSize", MinSize);
    v("MaxSize", MaxSize);
    v("Colors", Colors);
    v("Accent", Accent);
}

void SceneryBackdrop::Fields(platform::FieldVisitor& v) {
    v("Kind", Kind);
    v("Count", Count);
    v("Distance", Distance);
    v("Spread", Spread);
    v("MinHeight", MinHeight);
    v("MaxHeight", MaxHeight);
    v("MinWidth", MinWidth);
    v("MaxWidth", MaxWidth);
    v("Colors", Colors);
    v("Accent", Accent);
}

void SceneryTheme::Fields(platform::FieldVisitor& v) {
    v("Seed", Seed);
    v("DrawDistance", DrawDistance);
    v("Props", Props);
    v("Skyline", Skyline);
}

} // namespace Modules::LevelSpawner
