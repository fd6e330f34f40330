/*
 * Feeds broken template files to the template library and checks what the resulting DataError
 * says. ExpectLoadError writes a case's files into a fresh data folder, loads a.json and compares
 * the file, the JSON pointer and part of the message. The tables cover cycles and bad values; the
 * remaining tests deal with paths that leave the folder, with the chain of files that led to an
 * error, and with the limit on nesting. An error is expected at the file that holds the bad data,
 * even when another file was the one asked for.
 */
#include "platform/data/data_error.h"
#include "platform/data/data_files.h"
#include "platform/data/template_library.h"
#include "template_fixture.h"

#include <gtest/gtest.h>
#include <map>

using template_tests::DataFolder;

namespace {

// A case needs an a.json among its files, since that is the one loaded. file and pointer must
// match exactly, while message may be a part of the full text.
struct Case {
    const char* what;
    std::map<std::string, std::string> files; // below templates/
    const char* file;                         // where the error is reported
    const char* pointer;
    const char* message;
};

void ExpectLoadError(const Case& c) {
    // A new folder and engine per case, so neither files nor loaded templates carry over from the
    // one before.
    DataFolder f;
    for (auto& [path, text] : c.files)
        f.Write("templates/" + path, text);
    try {
        f.engine->Templates().Load("a.json");
        ADD_FAILURE() << c.what << ": loaded without an error";
    } catch (const platform::DataError& e) {
        EXPECT_EQ(e.File(), c.file) << c.what << ": " << e.what();
        EXPECT_EQ(e.Pointer(), c.pointer) << c.what << ": " << e.what();
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
    }
    EXPECT_EQ(f.engine->Templates().Find("a.json"), nullptr) << c.what << ": a failed load leaves nothing";
}

// The object and its behaviour both have ids, so a case can aim an override at either kind:
// partLink accepts fields, partRoot does not.
const char* const PART = R"({"root": {"name": "Part", "id": "partRoot",
  "behaviours": [{"type": "Linker", "id": "partLink"}]}})";

} // namespace

TEST(TemplateFiles, ACycleOfTemplatesIsAnErrorNamingTheChain) {
    // The error belongs to the link that closes the circle, not to the file first loaded. In the
    // second case a.json nests b.json, and b.json names a.json again, so the place is in b.json;
    // its ./a.json appears in the chain as templates/a.json. The third case closes the circle with
    // a field that merely refers to a template, which counts just as nesting does.
    const Case cases[] = {
        {"a template nesting itself",
         {{"a.json", R"({"root": {"name": "A", "children": [{"template": "a.json"}]}})"}},
         "templates/a.json",
         "/root/children/0/template",
         "templates/a.json -> templates/a.json"},
        {"two templates nesting each other",
         {{"a.json", R"({"root": {"template": "b.json"}})"},
          {"b.json", R"({"root": {"name": "B", "children": [{"template": "./a.json"}]}})"}},
         "templates/b.json",
         "/root/children/0/template",
         "templates/a.json -> templates/b.json -> templates/a.json"},
        {"a cycle closed by a template field",
         {{"a.json", R"({"root": {"template": "b.json"}})"},
          {"b.json", R"({"root": {"name": "B", "behaviours": [{"type": "Linker",
              "fields": {"_list": [{"template": "a.json"}]}}]}})"}},
         "templates/b.json",
         "/root/behaviours/0/fields/_list/0/template",
         "templates/a.json -> templates/b.json -> templates/a.json"},
    };
    for (const Case& c : cases)
        ExpectLoadError(c);
}

TEST(TemplateFiles, BadDataIsReportedWithFilePointerAndExpectation) {
    // node is pasted in as raw text, which lets a case reach past the root: {"name": "A"},
    // "extra": 1 becomes {"root": {"name": "A"}, "extra": 1}, with extra beside root.
    auto nesting = [](const std::string& node) {
        return std::map<std::string, std::string>{{"a.json", R"({"root": )" + node + "}"},
                                                  {"part.json", PART}};
    };
    const Case cases[] = {
        {"not JSON", {{"a.json", R"({"root": )"}}, "templates/a.json", "", "not valid JSON"},
        {"an unknown top-level key", nesting(R"({"name": "A"}, "extra": 1)"), "templates/a.json", "/extra",
         "unknown key (a template has \"root\")"},
        {"no root", {{"a.json", "{}"}}, "templates/a.json", "/root", "expected the template's root object"},
        {"a key a nested template does not have", nesting(R"({"template": "part.json", "children": []})"),
         "templates/a.json", "/root/children", "unknown key of a nested template"},
        {"a nested template outside the folder", nesting(R"({"template": "../assets/tuning.json"})"),
         "templates/a.json", "/root/template", "must be relative and stay inside the templates folder"},
        {"a missing nested template", nesting(R"({"template": "nope.json"})"), "templates/a.json",
         "/root/template", "cannot open"},
        {"an override of an unknown id", nesting(R"({"template": "part.json", "overrides": {"ghost": {}}})"),
         "templates/a.json", "/root/overrides/ghost",
         "no object or behaviour with id \"ghost\" in templates/part.json"},
        {"fields on an object's override",
         nesting(R"({"template": "part.json", "overrides": {"partRoot": {"fields": {}}}})"),
         "templates/a.json", "/root/overrides/partRoot/fields", "unknown key of a scene object's override"},
        {"an overriding field of the wrong kind",
         nesting(R"({"template": "part.json", "overrides": {"partLink": {"fields": {"_number": "x"}}}})"),
         "templates/a.json", "/root/overrides/partLink/fields/_number", "expected an integer, found \"x\""},
        {"an inner id without the nested node's id",
         nesting(R"({"name": "A", "children": [{"template": "part.json"}],
                     "behaviours": [{"type": "Linker", "fields": {"_partner": {"ref": "partLink"}}}]})"),
         "templates/a.json", "/root/behaviours/0/fields/_partner/ref", "no object or behaviour with id"},
        {"a template for an object field", nesting(R"({"name": "A", "behaviours": [{"type": "Linker",
                     "fields": {"_target": {"template": "part.json"}}}]})"),
         "templates/a.json", "/root/behaviours/0/fields/_target",
         "expected a reference to SceneObject, found a Template"},
        {"a bad value inside the nested file",
         {{"a.json", R"({"root": {"template": "part.json"}})"},
          {"part.json",
           R"({"root": {"name": "P", "behaviours": [{"type": "Linker", "fields": {"_number": 1.5}}]}})"}},
         "templates/part.json",
         "/root/behaviours/0/fields/_number",
         "expected an integer"},
        {"a number too large for a double", nesting("{\"name\": \"A\",\n \"position\": [0, 1e400, 0]}"),
         "templates/a.json", "", "at line 2, column 18: the number 1e400 is too large"},
        {"a number too large for a float", nesting(R"({"name": "A", "position": [0, 1e300, 0]})"),
         "templates/a.json", "/root/position", "numbers that fit a float"},
        {"a field too large for a float",
         nesting(
             R"({"name": "A", "behaviours": [{"type": "Linker", "fields": {"_offset": [1, -1e39, 0]}}]})"),
         "templates/a.json", "/root/behaviours/0/fields/_offset/1", "fits a float"},
        {"a nested file that is not JSON",
         {{"a.json", R"({"root": {"template": "part.json"}})"}, {"part.json", "{\"root\": {"}},
         "templates/part.json",
         "",
         "not valid JSON"},
    };
    for (const Case& c : cases)
        ExpectLoadError(c);
}

TEST(TemplateFiles, PathsOutsideTheTemplatesFolderAreRefused) {
    DataFolder f;
    // This file exists and is valid, so the refusals cannot come from a missing file.
    // a/../../scenes/x.json begins inside the folder, but a/.. cancels out and the second ..
    // leaves it.
    f.Write("scenes/x.json", R"({"root": {"name": "X"}})");
    for (const char* path : {"../scenes/x.json", "/etc/passwd", "a/../../scenes/x.json", ""})
        EXPECT_THROW(f.engine->Templates().Load(path), platform::DataError) << path;
    EXPECT_EQ(f.engine->Templates().Count(), 0u);
}

TEST(TemplateFiles, AnErrorInsideAReferencedFileNamesTheChainOfReferences) {
    DataFolder f;
    f.Write("templates/a.json", R"({"root": {"name": "A", "children": [{"template": "b.json"}]}})");
    f.Write("templates/b.json", R"({"root": {"name": "B", "behaviours": [{"type": "Linker",
        "fields": {"_tuning": {"asset": "broken.json"}}}]}})");
    // Cut off after the colon, so the error lies two references away from the file loaded: a.json
    // nests b.json, whose field names this asset.
    f.Write("assets/broken.json", R"({"type": "Tuning", "fields": {"_grip": )");
    try {
        f.engine->Templates().Load("a.json");
        ADD_FAILURE() << "loaded without an error";
    } catch (const platform::DataError& e) {
        EXPECT_EQ(e.File(), "assets/broken.json") << e.what();
        // The nearest referrer comes first and the file asked for last. broken.json itself is not
        // in the list, as File() names it.
        ASSERT_EQ(e.ReachedFrom().size(), 2u) << e.what();
        EXPECT_EQ(e.ReachedFrom()[0].File, "templates/b.json");
        EXPECT_EQ(e.ReachedFrom()[0].Pointer, "/root/behaviours/0/fields/_tuning/asset");
        EXPECT_EQ(e.ReachedFrom()[1].File, "templates/a.json");
        EXPECT_EQ(e.ReachedFrom()[1].Pointer, "/root/children/0/template");
        EXPECT_NE(
            std::string(e.what()).find("(reached from templates/b.json at /root/behaviours/0/fields/"
                                       "_tuning/asset, from templates/a.json at /root/children/0/template)"),
            std::string::npos)
            << e.what();
    }
}

TEST(TemplateFiles, NestingIsLimitedWithAnErrorAtThePlaceTheLimitIsPassed) {
    auto nested = [](int levels) {
        std::string text = R"({"name": "leaf"})";
        // Wraps from the inside out: one level gives {"name": "n", "children": [{"name":
        // "leaf"}]}. A level adds two nestings of JSON, an object and an array.
        for (int i = 0; i < levels; ++i)
            text = R"({"name": "n", "children": [)" + text + "]}";
        return R"({"root": )" + text + "}";
    };
    {
        DataFolder f;
        f.Write("templates/a.json", nested(5000));
        try {
            f.engine->Templates().Load("a.json");
            ADD_FAILURE() << "loaded without an error";
        } catch (const platform::DataError& e) {
            EXPECT_EQ(e.File(), "templates/a.json");
            // rfind with position 0 tests only the beginning, so the depth at which reading
            // stopped is left open.
            EXPECT_EQ(e.Pointer().rfind("/root/children/0/children/0/", 0), 0u) << e.Pointer();
            EXPECT_NE(e.Problem().find("nest deeper than"), std::string::npos) << e.what();
        }
    }
    // The deepest objects the limit allows load and are instantiated.
    DataFolder f;
    // Halved because a level costs two nestings. With n levels the leaf object lies 2n + 2 deep,
    // counting the outer object and the root.
    f.Write("templates/a.json", nested(platform::MAX_DATA_NESTING / 2 - 2));
    platform::SceneObject& made = f.engine->Instantiate(f.engine->Templates().Load("a.json"));
    EXPECT_EQ(made.Name(), "n");
    f.engine.Steps(2);
}
