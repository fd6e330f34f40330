#include "common/headless_engine.h"
#include "flow/progress/progression_info.h"
#include "flow/progress/progression_loader.h"
#include "platform/prefs/memory_preference_store.h"

#include <gtest/gtest.h>

using Modules::PlayerLevel::AfterLoadAction;
using Modules::PlayerLevel::ProgressionInfo;
using Modules::PlayerLevel::ProgressionInfoSaveDataLoader;
using testing_support::HeadlessEngine;

TEST(ProgressionInfo, LoadsZeroWhenAbsentAndSavesUnderItsKey) {
    platform::MemoryPreferenceStore store;
    ProgressionInfo::CurrentLevel = 9;
    ProgressionInfo::Load(store);
    EXPECT_EQ(ProgressionInfo::CurrentLevel, 0);
    ProgressionInfo::CurrentLevel = 3;
    ProgressionInfo::Save(store);
    EXPECT_EQ(store.GetInt("qz_current_level", -1), 3);
    ProgressionInfo::CurrentLevel = 0;
    ProgressionInfo::Load(store);
    EXPECT_EQ(ProgressionInfo::CurrentLevel, 3);
}

TEST(ProgressionLoader, LoadsThenAppliesItsAfterLoadAction) {
    struct Case {
        AfterLoadAction action;
        bool loaderStays;
        bool objectStays;
    };
    for (Case c : {Case{AfterLoadAction::RemoveComponent, false, true},
                   Case{AfterLoadAction::RemoveSceneObject, false, false},
                   Case{AfterLoadAction::DoNothing, true, true}}) {
        HeadlessEngine engine;
        engine->Prefs().SetInt("qz_current_level", 5);
        ProgressionInfo::CurrentLevel = 0;
        auto& object = engine->CreateObject("loader");
        object.SetActive(false);
        auto& loader = object.AddBehaviour<ProgressionInfoSaveDataLoader>();
        loader.SetAfterLoad(c.action);
        platform::Ref<platform::SceneObject> objectRef(&object);
        platform::Ref<ProgressionInfoSaveDataLoader> loaderRef(&loader);
        object.SetActive(true);
        EXPECT_EQ(ProgressionInfo::CurrentLevel, 5);
        engine.Steps(1);
        EXPECT_EQ(static_cast<bool>(loaderRef), c.loaderStays) << static_cast<int>(c.action);
        EXPECT_EQ(static_cast<bool>(objectRef), c.objectStays) << static_cast<int>(c.action);
    }
}
