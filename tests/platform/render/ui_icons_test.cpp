/*
 * Checks the drawn icons that stand behind sprite names: each name yields shapes, keeps inside its
 * rectangle, follows its tint and looks unlike the others. Names come from two sources, the
 * shipped JSON files, searched recursively, and the icon code's own list. Both kinds go through
 * Draw, which returns the quads AddIcon makes for one name. The first test ties the sources
 * together, so a sprite named in the data but unknown to the icon code fails there.
 */
#include "platform/render/ui_icons.h"
#include "smoke/shipped_data.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>

using platform::Rect;
using platform::UiDrawList;
using platform::UiQuad;

namespace {

// Every sprite name the shipped data can give an image: the "_sprite" of images in templates, and
// the icons and backgrounds the form buttons are set up with.
void CollectSprites(const nlohmann::json& j, bool formButtonData, std::set<std::string>& out) {
    // "Icon" and "Back" count just for the form button file, as the flag is handed down unchanged
    // through the recursion. A matching key whose value is not a string is searched like any other
    // value.
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            const bool named = key == "_sprite" || (formButtonData && (key == "Icon" || key == "Back"));
            if (named && value.is_string())
                out.insert(value.get<std::string>());
            else
                CollectSprites(value, formButtonData, out);
        }
    } else if (j.is_array()) {
        for (const auto& value : j)
            CollectSprites(value, formButtonData, out);
    }
}

std::set<std::string> ShippedSprites() {
    std::set<std::string> names;
    const std::filesystem::path data = smoke::ShippedData();
    // The iterator throws when a folder is missing, so a wrong data path fails the test instead of
    // shrinking the set unnoticed.
    for (const char* folder : {"templates", "scenes", "assets"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data / folder))
            if (entry.path().extension() == ".json")
                CollectSprites(smoke::ReadJson(entry.path()),
                               entry.path().filename() == "change_form_buttons_config.json", names);
    return names;
}

// Passes a corner radius of a quarter of the shorter side: 20 for an area of 300 by 80. An unknown
// name is reported as a failure here, but the caller still gets the quads and goes on.
std::vector<UiQuad> Draw(std::string_view sprite, const Rect& area, const glm::vec4& tint = glm::vec4(1.0f)) {
    UiDrawList list;
    EXPECT_TRUE(platform::AddIcon(sprite, area, 0.25f * std::min(area.Width, area.Height), tint, list))
        << sprite;
    return list.Quads;
}

// Compares exactly, quad by quad in order. OutlineColor is left out, so two icons that differ in
// nothing but outline colour count as the same.
bool SameDrawing(const std::vector<UiQuad>& a, const std::vector<UiQuad>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].Shape != b[i].Shape || a[i].Rect != b[i].Rect || a[i].Color != b[i].Color ||
            a[i].P0 != b[i].P0 || a[i].P1 != b[i].P1)
            return false;
    return true;
}

} // namespace

TEST(UiIcons, EverySpriteTheShippedDataNamesIsDrawn) {
    const std::set<std::string> sprites = ShippedSprites();
    // These names must turn up in the data. Without this check an empty set would pass, since the
    // loop below would have nothing to test.
    for (const char* formIcon :
         {"icon-bike", "icon-scooter", "icon-climber", "icon-glider", "icon-bulldozer"})
        EXPECT_TRUE(sprites.count(formIcon)) << formIcon << " not found in " << smoke::ShippedData();
    for (const std::string& sprite : sprites) {
        EXPECT_TRUE(platform::IsIcon(sprite)) << sprite;
        EXPECT_FALSE(Draw(sprite, {0, 0, 100, 100}).empty()) << sprite;
    }
}

// Every shape stays inside the image's rectangle, whatever its proportions, and takes its tint.
TEST(UiIcons, StayInsideTheirRectangleAndTakeTheImageColour) {
    // A square, a wide and a tall area. Two of them lie away from the origin, which exposes a
    // shape placed without adding the area's position.
    const Rect areas[] = {{10, 20, 120, 120}, {0, 0, 300, 80}, {500, 40, 60, 150}};
    constexpr float EPS = 1e-3f;
    for (std::string_view sprite : platform::IconNames()) {
        for (const Rect& area : areas) {
            for (const UiQuad& q : Draw(sprite, area)) {
                EXPECT_GE(q.Rect.x, area.X - EPS) << sprite;
                EXPECT_GE(q.Rect.y, area.Y - EPS) << sprite;
                EXPECT_LE(q.Rect.x + q.Rect.z, area.X + area.Width + EPS) << sprite;
                EXPECT_LE(q.Rect.y + q.Rect.w, area.Y + area.Height + EPS) << sprite;
            }
        }
        for (const UiQuad& q : Draw(sprite, areas[0], {1, 1, 1, 0})) {
            EXPECT_EQ(q.Color.a, 0.0f) << sprite << ": a clear image draws nothing you can see";
            EXPECT_EQ(q.OutlineColor.a, 0.0f) << sprite;
        }
        const std::vector<UiQuad> solid = Draw(sprite, areas[0]);
        const std::vector<UiQuad> faded = Draw(sprite, areas[0], {1, 1, 1, 0.5f});
        // The sizes have to match before the loop indexes both lists with one counter.
        ASSERT_EQ(faded.size(), solid.size());
        for (std::size_t i = 0; i < solid.size(); ++i) {
            EXPECT_FLOAT_EQ(faded[i].Color.a, 0.5f * solid[i].Color.a) << sprite;
            EXPECT_FLOAT_EQ(faded[i].OutlineColor.a, 0.5f * solid[i].OutlineColor.a) << sprite;
        }
        // The biggest shape (the background, the body) is drawn in the image's colour.
        const std::vector<UiQuad> red = Draw(sprite, areas[0], {1, 0, 0, 1});
        // The first quad stands for the body. It may be filled or just outlined, so both colours
        // are added up: under a pure red tint the green sum must be 0 and the red sum above 0.
        const UiQuad& first = red.front();
        EXPECT_EQ(first.Color.g + first.OutlineColor.g, 0.0f) << sprite;
        EXPECT_GT(first.Color.r + first.OutlineColor.r, 0.0f) << sprite;
    }
}

TEST(UiIcons, NoTwoSpritesLookTheSame) {
    const std::vector<std::string_view> names = platform::IconNames();
    const Rect area{0, 0, 160, 160};
    // Starting j after i compares each pair once and no icon with itself.
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j)
            EXPECT_FALSE(SameDrawing(Draw(names[i], area), Draw(names[j], area)))
                << names[i] << " and " << names[j];
}

TEST(UiIcons, AnUnknownNameDrawsNothing) {
    UiDrawList list;
    // Extends a real icon name, so a lookup that matched by prefix would be caught.
    EXPECT_FALSE(platform::IsIcon("icon-bike-2"));
    EXPECT_FALSE(platform::IsIcon(""));
    EXPECT_FALSE(platform::AddIcon("icon-bike-2", {0, 0, 10, 10}, 0, glm::vec4(1), list));
    EXPECT_TRUE(list.Quads.empty());
}
