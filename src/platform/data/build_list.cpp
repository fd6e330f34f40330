#include "platform/data/build_list.h"

#include "platform/data/data_error.h"
#include "platform/data/data_files.h"

namespace platform {

std::vector<std::string> ReadBuildList(const std::string& dataDir) {
    const nlohmann::json doc = ReadJsonFile(dataDir, "build.json");
    auto scenes = doc.is_object() ? doc.find("scenes") : doc.end();
    if (!doc.is_object() || scenes == doc.end() || !scenes->is_array() || scenes->empty())
        throw DataError("build.json", "/scenes", "expected a list of scene files, start scene first");
    std::vector<std::string> out;
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        const auto& entry = (*scenes)[i];
        auto safe = entry.is_string() ? SafeRelativePath(entry.get<std::string>()) : std::nullopt;
        if (!safe)
            throw DataError("build.json", JsonPointerChild("/scenes", i),
                            "expected a scene file path inside the data folder, found " +
                                DescribeJson(entry));
        // Build indices name scenes: a scene listed twice leaves the game loading the same one again.
        for (std::size_t earlier = 0; earlier < out.size(); ++earlier)
            if (out[earlier] == *safe)
                throw DataError("build.json", JsonPointerChild("/scenes", i),
                                "\"" + *safe + "\" is listed already, at /scenes/" + std::to_string(earlier) +
                                    "; each scene has one build index");
        out.push_back(*safe);
    }
    return out;
}

} // namespace platform
