// Every shipped screen, shown in the shipped game on a few phone and desktop screens: nothing warns,
// everything a screen draws lies inside the safe area, and no two texts sit on top of each other.
#include "common/headless_engine.h"
#include "frame/container/app_container.h"
#include "frame/ecs/ecs_startup.h"
#include "game/game_types.h"
#include "platform/core/scene_object.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shipped_data.h"
#include "ui/screens/ecs_ui_screen.h"
#include "ui/screens/screen_components.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using Modules::UICoreECS::ECSUIScreen;
using Modules::UICoreECS::ShowScreenTag;
using smoke::ReadJson;
using smoke::ShippedData;

namespace {

struct Device {
    const char* name;
    int width, height;
    platform::Rect safeArea; // empty: the whole screen
};

// Safe areas are x, y, width, height with y counted from the bottom. The notched phone keeps 102
// px free below and 2532 - (102 + 2289) = 141 px above. The desktop window is the one landscape
// shape, which catches layouts that only fit a tall screen.
const Device DEVICES[] = {
    {"portrait phone 1080x1920", 1080, 1920, {}},
    {"notched phone 1170x2532", 1170, 2532, {0, 102, 1170, 2289}},
    {"small phone 750x1334", 750, 1334, {}},
    {"desktop window 1280x720", 1280, 720, {}},
};

std::string Describe(const platform::Rect& r) {
    return "(" + std::to_string(r.X) + ", " + std::to_string(r.Y) + ", " + std::to_string(r.Width) + " x " +
           std::to_string(r.Height) + ")";
}

// The comparisons are strict, so rectangles that merely touch do not overlap: one from x 0 with
// width 100 and one starting at x 100 give 100 < 100, which is false.
bool Overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.X < b.X + b.Width && b.X < a.X + a.Width && a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
}

// What a player sees of a screen once its show chain has run.
void ExpectLaidOutInside(const platform::SceneObject& screen, const platform::Rect& safe) {
    // Collected in the loop below and compared in pairs afterwards, with the owner's name kept for
    // the failure message.
    std::vector<std::pair<std::string, platform::Rect>> texts;
    for (platform::Graphic* g : screen.GetComponentsInChildren<platform::Graphic>()) {
        const auto* rect = g->Owner().GetComponent<platform::RectTransform>();
        // A failed ASSERT returns from this helper only, which is why it must return void. The
        // calling test carries on with its next check.
        ASSERT_NE(rect, nullptr) << g->Owner().Name() << " draws without a rectangle";
        const platform::Rect r = rect->ScreenRect();
        // One pixel of tolerance for rounding in the layout. With a safe area ending at x = 1170,
        // a right edge at 1171 passes and one at 1172 fails.
        const float slack = 1.0f;
        EXPECT_TRUE(r.X >= safe.X - slack && r.Y >= safe.Y - slack &&
                    r.X + r.Width <= safe.X + safe.Width + slack &&
                    r.Y + r.Height <= safe.Y + safe.Height + slack)
            << g->Owner().Name() << " at " << Describe(r) << " leaves the safe area " << Describe(safe);
        // Empty texts have no glyphs to collide, so they are left out of the overlap check, though
        // their rectangles must still lie in the safe area. Other graphics may overlap freely,
        // since a label normally sits on a panel.
        if (dynamic_cast<platform::Text*>(g) && !static_cast<platform::Text*>(g)->Value().empty())
            texts.emplace_back(g->Owner().Name(), r);
    }
    // Starting j after i compares each pair once and no text with itself: three texts give 0-1,
    // 0-2 and 1-2.
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(Overlap(texts[i].second, texts[j].second))
                << texts[i].first << " " << Describe(texts[i].second) << " overlaps " << texts[j].first << " "
                << Describe(texts[j].second);
}

// True when inner lies within outer, give or take a pixel on each side. A label from x 9 to 201 is
// still contained in a panel from x 10 to 200.
bool Contains(const platform::Rect& outer, const platform::Rect& inner) {
    const float slack = 1.0f;
    return inner.X >= outer.X - slack && inner.Y >= outer.Y - slack &&
           inner.X + inner.Width <= outer.X + outer.Width + slack &&
           inner.Y + inner.Height <= outer.Y + outer.Height + slack;
}

// A result screen covers the race: every text of it sits on an opaque panel drawn before it, so
// nothing of the race shows through its words.
void ExpectTextsOnOpaquePanels(const platform::SceneObject& screen) {
    // Holds only the panels met so far. The walk is taken to follow drawing order, so a panel that
    // comes after a text does not count as its background.
    std::vector<platform::Rect> opaque;
    for (platform::Graphic* g : screen.GetComponentsInChildren<platform::Graphic>()) {
        const platform::Rect r = g->Owner().GetComponent<platform::RectTransform>()->ScreenRect();
        if (auto* text = dynamic_cast<platform::Text*>(g)) {
            if (text->Value().empty())
                continue;
            // A single panel has to contain the whole text. Two panels that each cover half of it
            // do not add up to a cover.
            bool covered = false;
            for (const platform::Rect& panel : opaque)
                covered = covered || Contains(panel, r);
            EXPECT_TRUE(covered) << "\"" << text->Value() << "\" at " << Describe(r)
                                 << " has the race showing through it";
        } else if (g->Color().a >= 0.999f) {
            // Texts never get here, whatever their alpha, because the branch above takes them. The
            // threshold just under 1 allows for float rounding while leaving translucent panels
            // out.
            opaque.push_back(r);
        }
    }
}

} // namespace

TEST(ShippedScreens, EveryScreenShowsInsideTheSafeAreaOfEveryDeviceWithoutWarnings) {
    const fs::path data = ShippedData();
    platform::EngineConfig config;
    config.DataDir = data.string();
    config.BuildScenes = ReadJson(data / "build.json")["scenes"].get<std::vector<std::string>>();
    // The screens to visit come from the shipped collection itself, so a screen added there is
    // tested without a change here.
    const nlohmann::json layers = ReadJson(data / "assets/ui/screens_collection.json")["fields"]["Layers"];

    for (const Device& device : DEVICES) {
        SCOPED_TRACE(device.name);
        // Each device gets a fresh container and a fresh engine, so neither screens nor log lines
        // carry over from the device before.
        Modules::Root::ContainerComponentModel::AppContainer::ResetInstanceForTests();
        testing_support::HeadlessEngine engine(config);
        Modules::CT::RegisterGameTypes(engine->Types());
        engine->GetScreen().SetSize(device.width, device.height);
        // A device listed with {} has width 0 and keeps the screen's default safe area. Only the
        // notched phone sets its own.
        if (device.safeArea.Width > 0)
            engine->GetScreen().SetSafeArea(device.safeArea);
        engine->Boot();
        engine.Steps(90); // the game scene is up and the first level in place

        auto* startup = Modules::Root::ECS::FindEcsStartup(engine.Get());
        ASSERT_NE(startup, nullptr);
        ecs::World& world = *startup->World();
        std::size_t shown = 0;
        for (const auto& layer : layers)
            for (const auto& entry : layer["Screens"]) {
                SCOPED_TRACE("layer " + layer["LayerID"].dump() + " screen " + entry["ID"].dump());
                // A screen is asked for as the game does it, by an entity carrying the request,
                // which the screen system picks up during the steps below.
                auto& request = world.Get<ShowScreenTag>(world.NewEntity());
                request.Layer = layer["LayerID"];
                request.ID = entry["ID"];
                engine.Steps(120); // slides, pauses and animator steps are over
                // The screen is looked up in the live scene by ID and layer together, since IDs
                // repeat across layers. Inactive objects are searched too, so a screen that was
                // made but not shown fails the activity check below instead of looking as if it
                // were never made.
                ECSUIScreen* screen = nullptr;
                for (platform::SceneObject* root : engine->ActiveScene()->RootObjects())
                    for (ECSUIScreen* s : root->GetComponentsInChildren<ECSUIScreen>(true))
                        if (s->ID == request.ID && s->Layer == request.Layer)
                            screen = s;
                ASSERT_NE(screen, nullptr);
                EXPECT_TRUE(screen->Owner().ActiveInHierarchy());
                ExpectLaidOutInside(screen->Owner(), engine->GetScreen().SafeArea());
                if (request.Layer == 0 && request.ID >= 2) // the two result screens
                    ExpectTextsOnOpaquePanels(screen->Owner());
                ++shown;
            }
        // Keeps the test from passing on nothing: with an empty layer list the loops above would
        // run no checks at all.
        EXPECT_GE(shown, 5u);
        // The log covers boot, the first level and all the screens shown on this device, so a
        // warning or error from any of these stages fails here.
        for (const auto& line : engine.Log.Lines)
            EXPECT_EQ(line.Level, platform::LogLevel::Info) << line.Text;
        Modules::Root::ContainerComponentModel::AppContainer::ResetInstanceForTests();
    }
}
