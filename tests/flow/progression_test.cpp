#include "common/headless_engine.h"
#include "flow/progress/progression_info.h"
#include "flow/progress/progression_loader.h"
#include "platform/backends/headless/recording_log_sink.h"
#include "platform/prefs/memory_preference_store.h"

#include <gtest/gtest.h>
#include <limits>

using Modules::PlayerLevel::AfterLoadAction;
using Modules::PlayerLevel::ProgressionInfo;
using Modules::PlayerLevel::ProgressionInfoSaveDataLoader;
using testing_support::HeadlessEngine;

TEST(ProgressionInfo, LoadsZeroWhenAbsentAndSavesUnderItsKey) {
    platform::MemoryPreferenceStore store;
    platform::Log log;
    log.SetConsole(nullptr, false);
    // Not zero, so that the load is seen to overwrite it when the key is absent.
    ProgressionInfo::CurrentLevel = 9;
    ProgressionInfo::Load(store, log);
    EXPECT_EQ(ProgressionInfo::CurrentLevel, 0);
    ProgressionInfo::CurrentLevel = 3;
    ProgressionInfo::Save(store);
    // The fallback of -1 tells a missing key apart from a stored level.
    EXPECT_EQ(store.GetInt("qz_current_level", -1), 3);
    ProgressionInfo::CurrentLevel = 0;
    ProgressionInfo::Load(store, log);
    EXPECT_EQ(ProgressionInfo::CurrentLevel, 3);
}

TEST(ProgressionInfo, AStoredNumberNoLevelHasReadsAsTheNearestOneWithOneWarning) {
    struct Case {
        int32_t stored;
        int32_t read;
    };
    const int32_t largest = std::numeric_limits<int32_t>::max();
    for (Case c : {Case{-1, 0}, Case{-5, 0}, Case{std::numeric_limits<int32_t>::min(), 0},
                   Case{largest, ProgressionInfo::MAX_LEVEL}}) {
        platform::MemoryPreferenceStore store;
        store.SetInt("qz_current_level", c.stored);
        platform::Log log;
        log.SetConsole(nullptr, false);
        platform::RecordingLogSink sink;
        log.AddSink(&sink);
        for (int start = 0; start < 2; ++start) {
            ProgressionInfo::Load(store, log);
            EXPECT_EQ(ProgressionInfo::CurrentLevel, c.read) << c.stored;
        }
        ASSERT_EQ(sink.Count(platform::LogLevel::Warning), 1u) << c.stored;
        const std::string warning = sink.Entries()[0].Text;
        EXPECT_NE(warning.find("the in-memory preference store"), std::string::npos) << warning;
        EXPECT_NE(warning.find("'qz_current_level'"), std::string::npos) << warning;
    }
}

TEST(ProgressionInfo, TheLevelNumberStopsAtTheLargestInsteadOfWrapping) {
    // Starts one below the limit: the first Advance reaches MAX_LEVEL and the second must leave it
    // there.
    ProgressionInfo::CurrentLevel = ProgressionInfo::MAX_LEVEL - 1;
    ProgressionInfo::Advance();
    EXPECT_EQ(ProgressionInfo::CurrentLevel, ProgressionInfo::MAX_LEVEL);
    ProgressionInfo::Advance();
    EXPECT_EQ(ProgressionInfo::CurrentLevel, ProgressionInfo::MAX_LEVEL);
    platform::MemoryPreferenceStore store;
    ProgressionInfo::Save(store);
    // A level that had wrapped round would be stored as a negative number.
    EXPECT_GT(store.GetInt("qz_current_level"), 0);
    // The level is static and would otherwise stay at MAX_LEVEL for whatever runs next in this
    // process.
    ProgressionInfo::CurrentLevel = 0;
}

TEST(ProgressionLoader, LoadsThenAppliesItsAfterLoadAction) {
    struct Case {
        AfterLoadAction action;
        bool loaderStays;
        bool objectStays;
    };
    // Removing the scene object takes its loader along, so that case expects both to be gone.
    for (Case c : {Case{AfterLoadAction::RemoveComponent, false, true},
                   Case{AfterLoadAction::RemoveSceneObject, false, false},
                   Case{AfterLoadAction::DoNothing, true, true}}) {
        HeadlessEngine engine;
        engine->Prefs().SetInt("qz_current_level", 5);
        ProgressionInfo::CurrentLevel = 0;
        auto& object = engine->CreateObject("loader");
        // Kept inactive while the loader is added and given its action, since activation is what
        // starts the load.
        object.SetActive(false);
        auto& loader = object.AddBehaviour<ProgressionInfoSaveDataLoader>();
        loader.SetAfterLoad(c.action);
        // These references turn false once their target is destroyed, so they can be tested after
        // the step, when the plain references may no longer be used.
        platform::Ref<platform::SceneObject> objectRef(&object);
        platform::Ref<ProgressionInfoSaveDataLoader> loaderRef(&loader);
        object.SetActive(true);
        // No frame has run yet: the load happens during activation itself. The after-load action
        // is checked one step later.
        EXPECT_EQ(ProgressionInfo::CurrentLevel, 5);
        engine.Steps(1);
        EXPECT_EQ(static_cast<bool>(loaderRef), c.loaderStays) << static_cast<int>(c.action);
        EXPECT_EQ(static_cast<bool>(objectRef), c.objectStays) << static_cast<int>(c.action);
    }
}
