/*
 * Checks how a screen is found by id and layer in a collection loaded from JSON. Templates and the
 * collection asset are written to a temporary directory, an engine is started on it, and the
 * loaded collection is asked through a table of lookups. The repeated id and the repeated layer in
 * the asset decide the expected answers.
 */
#include "common/headless_engine.h"
#include "common/temp_dir.h"
#include "platform/data/asset_database.h"
#include "platform/data/template_library.h"
#include "ui/screens/screens_collection.h"
#include "ui/ui_types.h"

#include <gtest/gtest.h>

using Modules::UICoreECS::ScreensCollection;

namespace {

// The four templates share this text, so only the path tells which one a lookup returned.
const char* const SCREEN = R"({"root": {"name": "Screen", "behaviours": [{"type": "ECSUIScreen"}]}})";

} // namespace

TEST(ScreensCollection, ALookupAsksOnlyTheFirstLayerWithThatId) {
    testing_support::TempDir dir;
    for (const char* name : {"a", "b", "c", "d"})
        dir.Write(std::string("templates/ui/") + name + ".json", SCREEN);
    platform::EngineConfig config;
    config.DataDir = dir.Str();
    testing_support::HeadlessEngine engine(config);
    // The types must be known before the asset that names them is loaded.
    Modules::UICoreECS::RegisterUiTypes(engine->Types());

    dir.Write("assets/ui/screens.json", R"({"type": "ScreensCollection", "fields": {"Layers": [
        {"LayerID": 0, "Screens": [{"ID": 1, "Screen": {"template": "ui/a.json"}},
                                   {"ID": 1, "Screen": {"template": "ui/b.json"}}]},
        {"LayerID": 1, "Screens": [{"ID": 1, "Screen": {"template": "ui/c.json"}}]},
        {"LayerID": 0, "Screens": [{"ID": 2, "Screen": {"template": "ui/d.json"}}]}]}})");
    const auto& screens = engine->Assets().Load<ScreensCollection>("ui/screens.json");

    struct Case {
        int id, layer;
        const char* expected; // template path, or nullptr
    };
    const Case cases[] = {
        {1, 0, "ui/a.json"},                  // the first entry of the id
        {1, 1, "ui/c.json"}, {2, 0, nullptr}, // only in a later layer 0, which is never consulted
        {1, 7, nullptr},                      // no such layer
        {3, 1, nullptr},                      // no such id
    };
    for (const Case& c : cases) {
        const platform::Template* found = screens.GetScreen(c.id, c.layer);
        // In the second branch a missed lookup turns into "none", so it fails the comparison
        // instead of dereferencing null.
        if (!c.expected)
            EXPECT_EQ(found, nullptr) << c.id << " on " << c.layer;
        else
            EXPECT_EQ(found ? found->Path() : "none", c.expected) << c.id << " on " << c.layer;
    }
}
