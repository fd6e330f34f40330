// The scenery a level makes from its theme's data: clear of the track, the same for the same
// seed, and from the shipped themes something on both sides and a skyline.
#include "common/headless_engine.h"
#include "levels/levels_types.h"
#include "levels/scenery/scenery_builder.h"
#include "platform/data/asset_database.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

using namespace Modules::LevelSpawner;
using platform::Primitive;
using platform::ShapeSetItem;

namespace {

// The x of the item's corner nearest the track's middle line, unsigned.
float NearestX(const ShapeSetItem& item) {
    const float halfY = item.Shape == Primitive::Capsule ? 1.0f : 0.5f;
    float nearest = 1e9f;
    float side = 0.0f;
    for (const float x : {-0.5f, 0.5f})
        for (const float y : {-halfY, halfY})
            for (const float z : {-0.5f, 0.5f}) {
                const float wx = (item.Local * glm::vec4(x, y, z, 1.0f)).x;
                if (side == 0.0f)
                    side = wx < 0.0f ? -1.0f : 1.0f;
                nearest = std::min(nearest, side * wx); // negative: it crosses the middle line
            }
    return nearest;
}

std::string ShippedData() {
    const char* dir = std::getenv("SB_DATA_DIR");
    return dir ? dir : "data";
}

} // namespace

// Every kind, as near the track as the data allows and as large, never reaches onto it.
TEST(SceneryBuilder, NoPropReachesOntoTheTrackWhateverTheDataSays) {
    SceneryTheme theme;
    for (int kind = 0; kind <= int(PropKind::Building); ++kind) {
        SceneryProp prop;
        prop.Kind = PropKind(kind);
        prop.PerTenUnits = 2.0f;
        prop.MinDistance = 0.0f;
        prop.MaxDistance = 0.5f;
        prop.MinSize = 4.0f;
        prop.MaxSize = 20.0f;
        theme.Props.push_back(prop);
    }
    const SceneryArea area{-30.0f, 150.0f, 4.0f, -8.0f};
    for (const uint32_t seed : {1u, 7u, 123456u}) {
        const auto items = BuildProps(theme, area, seed);
        ASSERT_GT(items.size(), 200u);
        for (const ShapeSetItem& item : items) {
            EXPECT_GE(NearestX(item), area.HalfWidth)
                << "a part of kind " << int(item.Shape) << " at z " << item.Local[3].z << ", seed " << seed;
            EXPECT_GE(item.Local[3].z, area.FromZ - 20.0f);
            EXPECT_LE(item.Local[3].z, area.ToZ + 20.0f);
        }
    }
}

TEST(SceneryBuilder, TheShippedThemesGiveTheSameSceneryForTheSameSeedOnBothSidesWithASkyline) {
    platform::EngineConfig config;
    config.DataDir = ShippedData();
    testing_support::HeadlessEngine engine(config);
    RegisterLevelTypes(engine->Types());
    const SceneryArea area{-30.0f, 200.0f, 4.0f, -8.0f};
    for (const char* name : {"meadow", "desert", "snow", "dusk"}) {
        const auto& theme = engine->Assets().Load<SceneryTheme>(std::string("scenery/") + name + ".json");
        const auto props = BuildProps(theme, area, 42);
        std::size_t left = 0, right = 0;
        for (const ShapeSetItem& item : props)
            (item.Local[3].x < 0.0f ? left : right)++;
        EXPECT_GT(left, 40u) << name;
        EXPECT_GT(right, 40u) << name;
        EXPECT_LT(props.size(), 1500u)
            << name << ": the frame's gathering pays for every part near the camera";
        EXPECT_FALSE(BuildSkyline(theme, area, 42).empty()) << name;

        const auto again = BuildProps(theme, area, 42);
        ASSERT_EQ(again.size(), props.size()) << name;
        for (std::size_t i = 0; i < props.size(); ++i)
            ASSERT_EQ(again[i].Local, props[i].Local) << name << ", part " << i;
        const auto other = BuildProps(theme, area, 43);
        EXPECT_TRUE(other.size() != props.size() || other[0].Local != props[0].Local) << name;
    }
}
