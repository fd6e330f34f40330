#include "switchback-level/asset_edit.h"

#include "game/game_types.h"
#include "platform/core/data_asset.h"
#include "platform/core/type_registry.h"
#include "platform/data/data_error.h"
#include "platform/data/data_files.h"
#include "platform/data/field_reader.h"
#include "switchback-level/atomic_file.h"
#include "switchback-level/field_json.h"
#include "switchback-level/json_text.h"
#include "switchback-level/level_tool.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>

namespace switchback_level {

namespace {

// Goes by the first letter alone, and only capital vowels count, as type names are expected to
// start with a capital. An empty name gets "a ".
std::string WithArticle(const std::string& type) {
    const bool vowel = !type.empty() && std::string("AEIOU").find(type.front()) != std::string::npos;
    return (vowel ? "an " : "a ") + type;
}

// Joins with commas and a final "or": types Arc, Box and Cup give "an Arc, a Box or a Cup", and a
// single type gets no joiner.
std::string Choices(const std::vector<std::string>& types) {
    std::string out;
    for (std::size_t i = 0; i < types.size(); ++i)
        out += (i == 0 ? "" : i + 1 == types.size() ? " or " : ", ") + WithArticle(types[i]);
    return out;
}

// The asset in `document`, read as the asset database reads one; throws DataError.
std::unique_ptr<platform::DataAsset> LoadAsset(const std::string& file, const nlohmann::json& document,
                                               const std::vector<std::string>& types,
                                               const std::string& what) {
    if (!document.is_object())
        throw platform::DataError(file, "",
                                  "expected an object with \"type\" and \"fields\", found " +
                                      platform::DescribeJson(document));
    const auto type = document.find("type");
    if (type == document.end() || !type->is_string())
        throw platform::DataError(file, "/type", "expected the asset's type name");
    // Other keys are refused because "fields" may be absent: a misspelt "fields" would otherwise
    // load as an asset that sets nothing.
    for (auto it = document.begin(); it != document.end(); ++it)
        if (it.key() != "type" && it.key() != "fields")
            throw platform::DataError(file, platform::JsonPointerChild("", it.key()),
                                      "unknown key (an asset has \"type\" and \"fields\")");
    const std::string name = type->get<std::string>();
    platform::TypeRegistry registry;
    Modules::CT::RegisterGameTypes(registry);
    if (!registry.Has(name))
        throw platform::DataError(file, "/type", "unknown type \"" + name + "\"");
    // The registry is asked first, so a misspelt type and a real type that this command does not
    // handle get different messages.
    bool accepted = false;
    for (const std::string& t : types)
        accepted |= t == name;
    if (!accepted)
        throw platform::DataError(file, "/type",
                                  what + " works on " + Choices(types) + ", not on " + WithArticle(name));
    std::unique_ptr<platform::Object> made = registry.Create(name);
    auto* asset = dynamic_cast<platform::DataAsset*>(made.get());
    if (!asset)
        throw platform::DataError(file, "/type", "\"" + name + "\" is not a data asset type");
    // The object changes owner only after the cast has succeeded; until then `made` still holds
    // it, so the throw above deletes it.
    made.release();
    std::unique_ptr<platform::DataAsset> owned(asset);
    owned->SetName(platform::DataAsset::NameFromPath(file));
    const auto fields = document.find("fields");
    // A missing "fields" is read as an empty object, so the same reader handles both cases.
    platform::ReadFields(*owned, fields == document.end() ? nlohmann::json::object() : *fields, "/fields",
                         platform::ReadContext{file});
    return owned;
}

void Say(std::FILE* stream, const std::string& text) {
    std::fprintf(stream, "%s\n", text.c_str());
}

} // namespace

int EditAssetFile(const std::string& file, const AssetEdit& edit, CommandIo& io) {
    const std::optional<std::string> text = platform::ReadTextFile(file);
    if (!text) {
        Say(io.Err, "switchback-level: " + file + ": cannot read it: " + std::strerror(errno));
        return EXIT_USAGE;
    }
    nlohmann::json document;
    try {
        platform::CheckDataText(*text, file); // before any reader recurses into it
        document = nlohmann::json::parse(*text);
    } catch (const platform::DataError& e) {
        Say(io.Err, std::string("switchback-level: ") + e.what());
        return EXIT_USAGE;
    } catch (const nlohmann::json::exception& e) { // a syntax error, or a number too large for a double
        Say(io.Err, "switchback-level: " + file + ": not valid JSON: " + e.what());
        return EXIT_USAGE;
    }
    std::unique_ptr<platform::DataAsset> asset;
    try {
        asset = LoadAsset(file, document, edit.Types, edit.What);
    } catch (const platform::DataError& e) {
        Say(io.Err, std::string("switchback-level: ") + e.what());
        return EXIT_USAGE;
    }

    // Compared as the tool would write them: a field the command leaves as it was keeps its text,
    // even where that text spells its numbers another way.
    std::vector<nlohmann::ordered_json> before;
    for (const std::string& field : edit.Fields)
        before.push_back(FieldToJson(*asset, field));
    std::string summary;
    try {
        summary = edit.Run(*asset);
    } catch (const CommandFailed& e) {
        Say(io.Err, "switchback-level: " + file + ": " + e.what() + "; the file is unchanged");
        return EXIT_COMMAND_FAILED;
    }

    JsonTextEditor editor(*text);
    for (std::size_t i = 0; i < edit.Fields.size(); ++i) {
        nlohmann::ordered_json after = FieldToJson(*asset, edit.Fields[i]);
        if (after != before[i])
            editor.SetMember({"fields"}, edit.Fields[i], after,
                             {edit.ReuseEqualItems ? &before[i] : nullptr});
    }
    if (editor.Text() == *text) {
        Say(io.Out, file + ": " + summary + " (nothing to change: the file is as it was)");
        return EXIT_OK;
    }
    if (const std::string problem = ReplaceFileContents(file, editor.Text(), *text); !problem.empty()) {
        Say(io.Err, "switchback-level: " + file + ": " + problem);
        return EXIT_USAGE;
    }
    Say(io.Out, file + ": " + summary);
    return EXIT_OK;
}

} // namespace switchback_level
