// The shipped index and its sample templates, read from the game's own data folder.
#include "common/headless_engine.h"
#include "platform/catalogue/asset_catalogue.h"
#include "platform/data/template.h"

#include <cstdlib>
#include <gtest/gtest.h>

TEST(ShippedCatalogue, SampleAddressesLoadAndInstantiateWithTheirOverrides) {
    const char* dir = std::getenv("SB_DATA_DIR");
    // Without SB_DATA_DIR the path falls back to "data", relative to the working directory. The
    // scene list is empty because the test needs just the catalogue.
    testing_support::HeadlessEngine engine(platform::EngineConfig{dir ? dir : "data", {}});
    platform::LoadHandle row = engine->Catalogue().Load("samples/marker_row");
    platform::LoadHandle marker = engine->Catalogue().Load("samples/marker");
    // Both loads were requested before this step, so a single frame has to finish the pair.
    engine.Steps(1);
    ASSERT_EQ(row.Status(), platform::LoadStatus::Succeeded) << row.Error();
    ASSERT_EQ(marker.Status(), platform::LoadStatus::Succeeded) << marker.Error();
    EXPECT_EQ(&row.Result()->Root().Child(0).GetEngine(), &engine.Get());

    platform::SceneObject& copy = engine->Instantiate(*row.Result());
    ASSERT_EQ(copy.ChildCount(), 2u);
    platform::SceneObject& finish = copy.Child(1);
    EXPECT_EQ(finish.Name(), "Finish Marker");
    EXPECT_TRUE(finish.FindChild("Flag")->ActiveInHierarchy()) << "overridden on";
    EXPECT_EQ(finish.FindChild("Flag")->Layer(), 5);
    // A fresh instance of the plain marker still has its flag off, so the override seen in the row
    // must not have leaked into this template.
    EXPECT_FALSE(engine->Instantiate(*marker.Result()).FindChild("Flag")->ActiveSelf())
        << "the template's own value";
    EXPECT_EQ(engine.Log.Lines.size(), 0u);
}
