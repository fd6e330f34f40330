/*
 * Checks which folder the preference file is placed in for different values of two environment
 * variables. Each case gets its own temporary folder and a scoped environment, sets HOME and
 * XDG_DATA_HOME, then asks for the path and looks on disk for its parent folder.
 */
#include "platform/backends/desktop/sqlite_preference_store.h"
#include "platform/log/scoped_env.h"
#include "platform/report/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace fs = std::filesystem;

namespace platform {
namespace {

TEST(DefaultPreferencePathTest, FollowsXdgDataHomeElseHomeAndCreatesTheFolder) {
    struct Case {
        const char* Name;
        std::optional<std::string> DataHome; // relative to the test folder when not absolute
        bool DataHomeIsAbsolute;
        const char* Expected; // below the test folder
    };
    const Case cases[] = {
        {"XDG_DATA_HOME set", "data", true, "data/switchback/prefs.db"},
        {"XDG_DATA_HOME unset", std::nullopt, false, "home/.local/share/switchback/prefs.db"},
        {"XDG_DATA_HOME empty", "", false, "home/.local/share/switchback/prefs.db"},
        {"XDG_DATA_HOME relative", "relative/data", false, "home/.local/share/switchback/prefs.db"},
    };
    for (const Case& c : cases) {
        test_support::TempFolder folder;
        test_support::ScopedEnv env;
        // HOME is set in every case, so the first one also shows that an absolute XDG_DATA_HOME
        // wins over it.
        env.Set("HOME", folder.File("home"));
        if (c.DataHome && c.DataHomeIsAbsolute)
            env.Set("XDG_DATA_HOME", folder.File(*c.DataHome));
        else
            env.Set("XDG_DATA_HOME", c.DataHome);

        // Asking for the path is what creates the folder, so the check on disk must come after it.
        const std::string path = DefaultPreferencePath();
        EXPECT_EQ(path, folder.File(c.Expected)) << c.Name;
        EXPECT_TRUE(fs::is_directory(fs::path(path).parent_path())) << c.Name;
    }
}

} // namespace
} // namespace platform
