/*
 * Boots a small menu scene and presses its vibration switch, following each press from the button
 * through the shared settings to the store, the two views and a short scale animation. Menu writes
 * the scene files, registers the types and supplies a counting store; Open then boots the engine
 * and looks up the objects, so a test can act between the two. The application container is a
 * process-wide instance, which is why Menu resets it both before and after use.
 */
#include "common/headless_engine.h"
#include "common/temp_dir.h"
#include "economy/vibro/vibro_settings.h"
#include "economy/vibro/vibro_settings_installer.h"
#include "economy/vibro/vibro_switch_button.h"
#include "frame/container/app_container.h"
#include "frame/container/container_types.h"
#include "frame/container/injector_exception.h"
#include "platform/prefs/memory_preference_store.h"
#include "platform/ui/pointer_event_data.h"

#include <gtest/gtest.h>
#include <optional>

using Modules::Root::ContainerComponentModel::AppContainer;
using Modules::VibroService::VibroSettings;
using Modules::VibroService::VibroSwitchButton;
using testing_support::HeadlessEngine;
using testing_support::TempDir;

namespace {

// The container's only installer is an asset that Config writes to the same relative path.
constexpr const char* APP = R"({"name": "app", "behaviours": [{"type": "AppContainer",
    "fields": {"_soInstallers": [{"asset": "installers/vibro.json"}]}}]})";
// The two view fields refer to the ids of the children, so the ids and names have to stay in step
// with Open, which finds them by name.
constexpr const char* SWITCH = R"({"name": "switch", "behaviours": [{"type": "VibroSwitchButton",
    "fields": {"_activeView": {"ref": "on"}, "_inActiveView": {"ref": "off"}}}],
    "children": [{"name": "on", "id": "on"}, {"name": "off", "id": "off"}]})";

// A menu scene as shipped: the application container (binding the settings from the preference
// store) made before the switch with its two views.
struct Menu {
    // Must come before the engine: members are initialised in declaration order, and Config writes
    // into this directory while the engine is being made.
    TempDir dir;
    HeadlessEngine engine;
    // Owned by the engine after the constructor hands it over; kept here to read values and count
    // saves.
    platform::MemoryPreferenceStore* store = nullptr;
    VibroSwitchButton* button = nullptr;
    platform::SceneObject* on = nullptr;
    platform::SceneObject* off = nullptr;

    explicit Menu(std::optional<int32_t> stored = std::nullopt, bool withApp = true)
        : engine(Config(dir, withApp)) {
        // An instance left by an earlier test would otherwise be found by the switch, and the test
        // without a container could not fail as it should.
        AppContainer::ResetInstanceForTests();
        Modules::Root::ContainerComponentModel::RegisterContainerTypes(engine->Types());
        engine->Types().Register<Modules::VibroService::VibroSettingsInstaller>();
        engine->Types().Register<VibroSwitchButton>();
        auto made = std::make_unique<platform::MemoryPreferenceStore>();
        store = made.get();
        if (stored)
            store->SetInt(VibroSettings::VIBRO_SAVE_KEY, *stored);
        // Replaced before Boot, since the settings are bound to the engine's store while the scene
        // is made.
        engine->SetPreferenceStore(std::move(made));
    }
    // The body runs before the members are destroyed, so the instance is reset while the engine
    // still exists.
    ~Menu() { AppContainer::ResetInstanceForTests(); }

    // Kept apart from the constructor so that a failure while the scene is made can be expected by
    // a test.
    void Open() {
        engine->Boot();
        platform::SceneObject& root = *engine->ActiveScene()->FindRoot("switch");
        button = root.GetComponent<VibroSwitchButton>();
        on = root.FindChild("on");
        off = root.FindChild("off");
    }
    // Calls the handler directly, with no pointer position or hit test involved.
    void Press() { button->OnPointerDown(platform::PointerEventData{}); }
    // Both views are checked, so a state with both or neither showing fails ShowsOn as well as
    // ShowsOff.
    bool ShowsOn() const { return on->ActiveSelf() && !off->ActiveSelf(); }
    bool ShowsOff() const { return !on->ActiveSelf() && off->ActiveSelf(); }
    float Scale() const { return button->GetTransform().LocalScale().x; }

    // Static because it runs in the initialiser list, before the engine exists. The container's
    // object is put ahead of the switch, which needs it on creation.
    static platform::EngineConfig Config(const TempDir& dir, bool withApp) {
        dir.Write("assets/installers/vibro.json", R"({"type": "VibroSettingsInstaller", "fields": {}})");
        dir.Write("scenes/menu.scene.json",
                  std::string(R"({"objects": [)") + (withApp ? std::string(APP) + ", " : "") + SWITCH + "]}");
        return platform::EngineConfig{dir.Str(), {"scenes/menu.scene.json"}};
    }
};

} // namespace

TEST(VibroSwitchButton, FirstLaunchIsOnAndEachPressFlipsTheViewAndTheStore) {
    Menu m;
    m.Open();
    EXPECT_TRUE(m.ShowsOn()) << "on when nothing is stored";
    EXPECT_EQ(m.store->SaveCount(), 0) << "showing the switch stores nothing";

    m.Press();
    EXPECT_FALSE(VibroSettings::VibroEnabled);
    EXPECT_TRUE(m.ShowsOff());
    EXPECT_EQ(m.store->GetInt(VibroSettings::VIBRO_SAVE_KEY, -1), 0);
    // Each press costs two saves, so the count is 4 after the second one.
    EXPECT_EQ(m.store->SaveCount(), 2) << "set (which stores) and then save";

    m.Press();
    EXPECT_TRUE(VibroSettings::VibroEnabled);
    EXPECT_TRUE(m.ShowsOn()) << "two presses come back to the first state";
    EXPECT_EQ(m.store->GetInt(VibroSettings::VIBRO_SAVE_KEY, -1), 1);
    EXPECT_EQ(m.store->SaveCount(), 4);
}

TEST(VibroSwitchButton, OnlyAStoredOneShowsOn) {
    for (const int32_t stored : {0, 2, 1}) {
        Menu m(stored);
        m.Open();
        EXPECT_EQ(m.ShowsOn(), stored == 1) << "stored " << stored;
        EXPECT_EQ(m.ShowsOff(), stored != 1) << "stored " << stored;
    }
}

TEST(VibroSwitchButton, APressPopsTheControlAndASecondPressDuringThePopRestartsIt) {
    Menu m;
    m.Open();
    m.Press();
    EXPECT_FLOAT_EQ(m.Scale(), 1.1f) << "the pop starts at its largest at once";
    // Three frames of 1/60 s are 0.05 s of the 0.2 s pop, which leaves the scale strictly between
    // its two ends.
    m.engine.Steps(3);
    const float shrinking = m.Scale();
    EXPECT_LT(shrinking, 1.1f);
    EXPECT_GT(shrinking, 1.0f);

    // Pressed in the middle of the pop: the scale must jump back to 1.1 and the old animation must
    // not run on beside the new one.
    m.Press();
    EXPECT_FLOAT_EQ(m.Scale(), 1.1f) << "restarted, not finished first";
    EXPECT_EQ(m.engine->Tweening().RunningCount(), 1u) << "the earlier pop is gone";
    // 13 / 60 is about 0.217 s, just past the end, counted from the second press.
    m.engine.Steps(13); // 0.2 s and a frame at 1/60 s
    EXPECT_FLOAT_EQ(m.Scale(), 1.0f);
    EXPECT_EQ(m.engine->Tweening().RunningCount(), 0u);
}

TEST(VibroSwitchButton, ThePopPlaysWhileTheGameIsPaused) {
    Menu m;
    m.Open();
    // With a scale of 0 an animation on game time would stay at 1.1; ending at 1.0 after the same
    // 13 frames shows that the pop uses unscaled time.
    m.engine->Time().SetTimeScale(0.0f);
    m.Press();
    m.engine.Steps(13);
    EXPECT_FLOAT_EQ(m.Scale(), 1.0f);
}

TEST(VibroSwitchButton, WithoutTheApplicationContainerCreatingItIsAContainerError) {
    // Nothing is thrown yet, as the scene is made only in Open.
    Menu m(std::nullopt, false);
    EXPECT_THROW(m.Open(), Modules::Root::ContainerComponentModel::InjectorException);
}
