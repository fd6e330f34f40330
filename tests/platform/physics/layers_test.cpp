/*
 * Checks the two-way lookup between layer names and numbers, and the 32-bit masks built from those
 * names, where layer n is bit n.
 */
#include "platform/physics/layers.h"

#include <gtest/gtest.h>
#include <stdexcept>

using platform::LayerMask;
using platform::LayerNames;

TEST(Layers, BuiltInNamesAndNamesSetLater) {
    LayerNames names;
    EXPECT_EQ(names.NameToLayer("Default"), 0);
    EXPECT_EQ(names.NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(names.NameToLayer("UI"), 5);
    EXPECT_EQ(names.NameToLayer("Obstacle"), -1);
    EXPECT_EQ(names.NameToLayer(""), -1) << "unnamed layers are not all called ''";
    EXPECT_EQ(names.LayerToName(5), "UI");
    EXPECT_EQ(names.LayerToName(7), "");
    EXPECT_EQ(names.LayerToName(32), "");

    names.SetName(8, "Obstacle");
    EXPECT_EQ(names.NameToLayer("Obstacle"), 8);
    // A name no layer has adds no bit, so the result is 1 + 256 = 257.
    EXPECT_EQ(LayerMask::GetMask(names, "Default", "Obstacle", "Nowhere"), (1 << 0) | (1 << 8));
    EXPECT_EQ(LayerMask::GetMask(names, {"UI"}), 1 << 5);
    names.SetName(31, "Top");
    // Layer 31 is the sign bit of the int32_t mask, so this mask is negative.
    EXPECT_EQ(LayerMask::GetMask(names, "Top"), static_cast<int32_t>(0x80000000u));
    // Reading layer 32 gives an empty name, but naming it throws.
    EXPECT_THROW(names.SetName(32, "Beyond"), std::out_of_range);

    EXPECT_FALSE(LayerMask::Contains(platform::DEFAULT_RAYCAST_LAYERS, platform::IGNORE_RAYCAST_LAYER));
    EXPECT_TRUE(LayerMask::Contains(platform::DEFAULT_RAYCAST_LAYERS, 31));
}
