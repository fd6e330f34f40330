#include "platform/data/data_error.h"
#include "platform/data/data_files.h"
#include "platform/data/plain_json.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

using nlohmann::json;

namespace {

// Equal values of the same kinds all the way down (the library counts 1 and 1u as equal).
::testing::AssertionResult Same(const json& quick, const json& library, const std::string& at = "") {
    if (quick.type() != library.type())
        return ::testing::AssertionFailure()
               << "at '" << at << "': " << quick.type_name() << " " << quick.dump() << " against "
               << library.type_name() << " " << library.dump();
    if (quick.is_object()) {
        if (quick.size() != library.size())
            return ::testing::AssertionFailure() << "at '" << at << "': members differ";
        // Both objects keep their keys sorted, so equal ones list the same keys in step. The size
        // check above keeps b from running past its end.
        for (auto a = quick.begin(), b = library.begin(); a != quick.end(); ++a, ++b) {
            if (a.key() != b.key())
                return ::testing::AssertionFailure()
                       << "at '" << at << "': key " << a.key() << " against " << b.key();
            // The path grows on the way down: a mismatch in the first element of member a is
            // reported at '/a/0'.
            if (auto same = Same(a.value(), b.value(), at + "/" + a.key()); !same)
                return same;
        }
        return ::testing::AssertionSuccess();
    }
    if (quick.is_array()) {
        if (quick.size() != library.size())
            return ::testing::AssertionFailure() << "at '" << at << "': lengths differ";
        for (std::size_t i = 0; i < quick.size(); ++i)
            if (auto same = Same(quick[i], library[i], at + "/" + std::to_string(i)); !same)
                return same;
        return ::testing::AssertionSuccess();
    }
    // -0.0 == 0.0 holds for doubles, so the comparison below would miss a lost minus sign.
    if (quick.is_number_float() && std::signbit(quick.get<double>()) != std::signbit(library.get<double>()))
        return ::testing::AssertionFailure() << "at '" << at << "': signs of zero differ";
    if (quick != library)
        return ::testing::AssertionFailure()
               << "at '" << at << "': " << quick.dump() << " against " << library.dump();
    return ::testing::AssertionSuccess();
}

// Nested(2) gives [[]], so depth is the number of arrays inside one another.
std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

} // namespace

TEST(PlainJson, ReadsEveryShippedFileAsTheLibraryDoes) {
    const char* data = std::getenv("SB_DATA_DIR");
    ASSERT_NE(data, nullptr);
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        if (entry.path().extension() != ".json")
            continue;
        const std::string text = *platform::ReadTextFile(entry.path().string());
        const std::optional<json> quick = platform::ParsePlainJson(text);
        // The shipped files are plain, so loading them never falls back to the slower reader.
        ASSERT_TRUE(quick) << entry.path();
        EXPECT_TRUE(Same(*quick, json::parse(text))) << entry.path();
        ++files;
    }
    // Guards against a wrong or nearly empty folder, where the loop would pass without having
    // compared much.
    EXPECT_GT(files, 50);
}

TEST(PlainJson, GivesTheLibrarysValueOrLeavesTheTextToIt) {
    struct Case {
        std::string text;
        bool taken; // false: the library's reader must decide
    };
    const Case cases[] = {
        {R"({"b": 1, "a": [true, false, null], "c": {}, "d": []})", true},
        {" \t\r\n[1, -1, 0, -0, 18446744073709551615, -9223372036854775808] ", true},
        {"{\n                \"a\":\t\t [1,\r\n         2]           }", true},
        {"[0.5, -0.0, 1e2, 1E-2, 2.5e+3, 1.7976931348623157e308, 4.9e-324, 0.1, 3.14159265358979]", true},
        {"[0.05, 0.000001234, 5e-22, 1e22, 1e23, 123456789012345.6, 0.30000000000000004, 1e0001, 7.0e-3]",
         true},
        {R"(["a\"b\\c\/d\be\ff\ng\rh\ti", ""])", true},
        {R"({"k": 1, "k": 2, "j": 3})", false}, // a key twice is the library path's to refuse
        {Nested(256), true},
        {Nested(257), false},            // the nesting limit is the library path's to report
        {"18446744073709551616", false}, // beyond 64 bits: the library makes it a double
        {"-9223372036854775809", false},
        {"1e400", false}, // too large: the library's error
        {R"(["\u00e9", "\ud83d\ude00"])", false},
        {"[\"\xc3\xa9\"]", false},
        {"\xef\xbb\xbf{}", false}, // a byte-order mark
        {"[\"a\tb\"]", false},     // a control character inside a text
        {"", false},
        {"[1,]", false},
        {"{\"a\" 1}", false},
        {"[01]", false},
        {"[1.]", false},
        {"[.5]", false},
        {"[+1]", false},
        {"[1e]", false},
        {"[-]", false},
        {"[tru]", false},
        {"[nul]", false},
        {"{} {}", false},
        {"{\"a\": 1", false},
        {"[\"open", false},
        {"[\"\\x\"]", false},
        {"// note\n{}", false},
    };
    for (const Case& c : cases) {
        const std::optional<json> quick = platform::ParsePlainJson(c.text);
        EXPECT_EQ(quick.has_value(), c.taken) << c.text;
        if (quick) {
            EXPECT_TRUE(Same(*quick, json::parse(c.text))) << c.text;
        }
    }
}

TEST(PlainJson, DataFilesKeepTheLibrarysErrors) {
    // A trailing comma, a byte that is not UTF-8, an unclosed array after a byte-order mark, and a
    // leading zero. The library must reject the text first, or there is no message to compare
    // with.
    for (const char* text : {"[1,]", "[\"\xff\"]", "\xef\xbb\xbf[1", "{\"a\": 01}"}) {
        std::string library;
        try {
            const json parsed = json::parse(text);
            ADD_FAILURE() << text << ": the library read " << parsed.dump();
        } catch (const json::parse_error& e) {
            library = e.what();
        }
        ASSERT_FALSE(library.empty()) << text;
        try {
            (void)platform::ParseDataFile(text, "f.json");
            ADD_FAILURE() << text << ": read without an error";
        } catch (const std::exception& e) {
            // The whole text is compared, so the library's position and wording must come through
            // unchanged behind the file name and place.
            EXPECT_EQ(std::string(e.what()), "f.json: (top level): not valid JSON: " + library) << text;
        }
    }
}

TEST(PlainJson, AKeyTwiceInAnObjectIsRefusedOnEitherPathWithItsPlace) {
    struct Case {
        std::string text;
        const char* pointer;
        const char* place;
    };
    const Case cases[] = {
        {R"({"k": 1, "k": 2})", "/k", "line 1, column 10"},
        {"{\n  \"a\": {\"b\": [1, {\"c\": 1, \"c\": 2}]}\n}", "/a/b/1/c", "line 2, column 27"},
        // Spelt another way the key is the same: the quick reader leaves \u escapes to the library.
        {R"({"\u006b": 1, "k": 2})", "/k", "line 1, column 15"},
        {R"([{"a~b": 1, "a~b": 1}])", "/0/a~0b", "line 1, column 13"},
    };
    for (const Case& c : cases) {
        try {
            (void)platform::ParseDataFile(c.text, "f.json");
            ADD_FAILURE() << c.text << ": read without an error";
        } catch (const platform::DataError& e) {
            EXPECT_EQ(e.Pointer(), c.pointer) << e.what();
            EXPECT_NE(std::string(e.what()).find(std::string("at ") + c.place + ": the key"),
                      std::string::npos)
                << e.what();
        }
    }
    // Equal keys in different objects, and texts equal to keys, are fine.
    EXPECT_NO_THROW(
        platform::ParseDataFile(R"({"a": {"k": 1}, "b": {"k": "k"}, "k": ["k", "k"]})", "f.json"));
}

TEST(PlainJson, NestingPastTheLimitIsRefusedWithoutRecursingIntoIt) {
    // Deep enough that a reader recursing once a level would run out of stack.
    const std::string deep = "{\"a\": " + Nested(1000000) + "}";
    try {
        platform::CheckDataText(deep, "f.json");
        ADD_FAILURE() << "read without an error";
    } catch (const platform::DataError& e) {
        EXPECT_EQ(e.Pointer().substr(0, 8), "/a/0/0/0");
        EXPECT_EQ(std::count(e.Pointer().begin(), e.Pointer().end(), '/'), 256) << "the 257th level";
        EXPECT_NE(std::string(e.what()).find("nest deeper than 256 levels"), std::string::npos);
    }
    EXPECT_NO_THROW(platform::CheckDataText(Nested(256), "f.json"));
    EXPECT_THROW(platform::ParseDataFile(Nested(257), "f.json"), platform::DataError);
    // Brackets inside texts are not nesting.
    EXPECT_NO_THROW(platform::CheckDataText("[\"" + std::string(1000, '[') + "\\\"\"]", "f.json"));
}

TEST(PlainJson, ADataFileIsReadUpToItsLimitAndNoFurther) {
    errno = 0;
    EXPECT_FALSE(platform::ReadTextFile("/dev/zero", 1 << 20));
    EXPECT_EQ(errno, EFBIG);
    std::string problem;
    EXPECT_FALSE(platform::ReadDataText("/dev", "zero", problem));
    EXPECT_EQ(problem, "/dev/zero holds more than 16 MiB, the most a data file may");
    const std::optional<std::string> empty = platform::ReadTextFile("/dev/null", 1 << 20);
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, "");
    EXPECT_FALSE(platform::ReadTextFile("/", 1 << 20)) << "a folder is no file";
}
