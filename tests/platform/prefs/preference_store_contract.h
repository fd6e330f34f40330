#pragma once
// What every IPreferenceStore promises. Include from exactly one test file per test program and
// instantiate it with that store's maker:
//   INSTANTIATE_TEST_SUITE_P(Memory, PreferenceStoreContract, ::testing::Values(&MakeMemoryStore),
//   StoreName);
#include "platform/prefs/preference_store.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace platform::test_support {

// One store under test; Reopen() gives the store as the next run of the game would see it
// (the same object when there is no storage behind it).
class StoreUnderTest {
public:
    virtual ~StoreUnderTest() = default;
    virtual IPreferenceStore& Store() = 0;
    virtual IPreferenceStore& Reopen() = 0;
};

using MakeStoreUnderTest = std::unique_ptr<StoreUnderTest> (*)();

// One store per instantiation; a stable name keeps ctest's test names stable between runs.
inline std::string StoreName(const ::testing::TestParamInfo<MakeStoreUnderTest>&) {
    return "Store";
}

class PreferenceStoreContract : public ::testing::TestWithParam<MakeStoreUnderTest> {
protected:
    void SetUp() override { _subject = GetParam()(); }
    IPreferenceStore& Store() { return _subject->Store(); }
    IPreferenceStore& Reopen() { return _subject->Reopen(); }

    std::unique_ptr<StoreUnderTest> _subject;
};

TEST_P(PreferenceStoreContract, MissingKeysGiveTheDefault) {
    IPreferenceStore& store = Store();
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_EQ(store.GetInt("coins"), 0);
    for (int32_t fallback : {-1, 7, INT32_MIN, INT32_MAX})
        EXPECT_EQ(store.GetInt("coins", fallback), fallback);
}

TEST_P(PreferenceStoreContract, SetOverwriteAndDeleteSurviveSaveAndReopen) {
    IPreferenceStore& store = Store();
    store.SetInt("level", 3);
    store.SetInt("coins", 10);
    store.SetInt("coins", 25);
    store.SetInt("gone", 1);
    store.DeleteKey("gone");
    store.DeleteKey("never-there");
    EXPECT_EQ(store.GetInt("coins", -1), 25);
    EXPECT_FALSE(store.HasKey("gone"));
    store.Save();

    IPreferenceStore& reopened = Reopen();
    EXPECT_EQ(reopened.GetInt("level", -1), 3);
    EXPECT_EQ(reopened.GetInt("coins", -1), 25);
    EXPECT_FALSE(reopened.HasKey("gone"));
    EXPECT_FALSE(reopened.HasKey("never-there"));

    // A key saved earlier and deleted later is gone after the next save too.
    reopened.DeleteKey("level");
    reopened.Save();
    EXPECT_FALSE(Reopen().HasKey("level"));
    EXPECT_EQ(Reopen().GetInt("level", -1), -1);
}

TEST_P(PreferenceStoreContract, AnyKeyTextAndAnyInt32RoundTrip) {
    const std::pair<std::string, int32_t> entries[] = {
        {"", 1},
        {"plain", INT32_MIN},
        {"Plain", INT32_MAX},
        {"plain ", -1},
        {"x'); DROP TABLE prefs; --", 42},
        {"quote\"s and 'apostrophes'", 5},
        {"?1 :name @p $v", 6},
        {"Ünïcødé ключ 鍵", 7},
        {std::string("nul\0inside", 10), 8},
        {std::string(2000, 'k'), 9},
    };
    IPreferenceStore& store = Store();
    for (const auto& [key, value] : entries)
        store.SetInt(key, value);
    store.Save();
    IPreferenceStore& reopened = Reopen();
    for (const auto& [key, value] : entries) {
        EXPECT_TRUE(reopened.HasKey(key)) << key;
        EXPECT_EQ(reopened.GetInt(key, 12345), value) << key;
    }
    EXPECT_FALSE(reopened.HasKey("nul")); // the part before the NUL is another key
}

} // namespace platform::test_support
