/*
 * Checks how the vibration setting travels between a preference store, the settings object and a
 * static flag that other code can read without the object. Constructing the settings reads the
 * store and sets both copies; setting a value updates both, writes the key and saves. The static
 * flag outlives each test, so every test begins by constructing settings that overwrite it. The
 * last test reaches the settings through an installer and a container instead.
 */
#include "common/headless_engine.h"
#include "economy/vibro/vibro_settings.h"
#include "economy/vibro/vibro_settings_installer.h"
#include "frame/container/container.h"
#include "platform/data/asset_database.h"
#include "platform/prefs/memory_preference_store.h"

#include <gtest/gtest.h>
#include <optional>

using Modules::VibroService::VibroSettings;
using Modules::VibroService::VibroSettingsInstaller;

// A missing key means on, while a stored value has to be exactly 1: both 2 and -1 read as off.
TEST(VibroSettings, LoadReadsOnlyAStoredOneAsOn) {
    struct Case {
        std::optional<int32_t> stored;
        bool enabled;
    };
    for (const Case c :
         {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        platform::MemoryPreferenceStore store;
        if (c.stored)
            store.SetInt("vibro_enabled", *c.stored);
        const VibroSettings settings(store);
        // Stands for a missing key in failure messages only; it is not one of the stored cases.
        const int32_t shown = c.stored.value_or(-100);
        EXPECT_EQ(settings.InstanceEnabled(), c.enabled) << "stored " << shown;
        EXPECT_EQ(VibroSettings::VibroEnabled, c.enabled) << "stored " << shown;
        EXPECT_EQ(store.SaveCount(), 0) << "loading writes nothing";
        EXPECT_EQ(store.HasKey("vibro_enabled"), c.stored.has_value());
    }
}

TEST(VibroSettings, EverySetStoresAndFlushesAndTwoTogglesComeBack) {
    platform::MemoryPreferenceStore store;
    VibroSettings settings(store);
    // An assertion rather than an expectation, because the toggles below are written relative to
    // this starting value.
    ASSERT_TRUE(VibroSettings::VibroEnabled);

    settings.SetVibro(!VibroSettings::VibroEnabled);
    EXPECT_FALSE(VibroSettings::VibroEnabled);
    EXPECT_FALSE(settings.InstanceEnabled());
    // The default of -1 shows that a 0 was really written.
    EXPECT_EQ(store.GetInt("vibro_enabled", -1), 0);
    EXPECT_EQ(store.SaveCount(), 1);

    settings.SetVibro(!VibroSettings::VibroEnabled);
    EXPECT_TRUE(VibroSettings::VibroEnabled);
    EXPECT_EQ(store.GetInt("vibro_enabled", -1), 1);
    EXPECT_EQ(store.SaveCount(), 2);

    // A later launch reads what the last press left.
    settings.SetVibro(false);
    const VibroSettings relaunched(store);
    EXPECT_FALSE(VibroSettings::VibroEnabled);
}

TEST(VibroSettings, SaveStoresTheInstanceCopy) {
    platform::MemoryPreferenceStore store;
    store.SetInt("vibro_enabled", 7);
    // The 7 is read as off, so Save writes that boolean back as 0 and the odd number is gone.
    VibroSettings settings(store);
    settings.Save();
    EXPECT_EQ(store.GetInt("vibro_enabled", -1), 0) << "an odd stored value is normalised to off";
    EXPECT_EQ(store.SaveCount(), 1);
}

TEST(VibroSettingsInstaller, BindsSettingsLoadedFromTheEnginesStore) {
    testing_support::HeadlessEngine engine;
    // Seeded with off because an empty store gives on; reading off below proves that this store
    // was used.
    engine->Prefs().SetInt("vibro_enabled", 0);
    // Ownership moves to the engine's assets, so the reference stays good while the container uses
    // it.
    auto& installer = static_cast<VibroSettingsInstaller&>(engine->Assets().Add(
        "installers/vibro_settings_installer.json", std::make_unique<VibroSettingsInstaller>()));
    Modules::Root::ContainerComponentModel::Container container({&installer});
    // Component can find the settings only after Install has run the installer's bindings.
    container.Install();

    auto* settings = container.Component<VibroSettings>();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->InstanceEnabled());
    EXPECT_FALSE(VibroSettings::VibroEnabled);
    settings->SetVibro(true);
    EXPECT_EQ(engine->Prefs().GetInt("vibro_enabled", -1), 1)
        << "the bound settings write to the engine's store";
}
