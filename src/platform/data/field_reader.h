#pragma once
// Fills an object's fields from a JSON object, strictly: a value of the wrong kind, a field the type
// does not have, or a reference to nothing is a DataError, never a silently defaulted value.
// Fields the JSON leaves out keep the values the type's constructor gave them.
#include "platform/core/object.h"

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

class AssetDatabase;

struct ReadContext {
    std::string File; // for messages, relative to the data folder
    const std::map<std::string, Object*, std::less<>>* Ids = nullptr; // {"ref": id} targets in this file
    AssetDatabase* Assets = nullptr;                                  // {"asset": path} targets
    // Templates named by this file stay loaded for the life of the engine: data assets never go,
    // so what they name must not be dropped as unused.
    bool KeepTemplates = false;
};

// `fields` must be a JSON object; `pointer` is its place in the file.
void ReadFields(Object& target, const nlohmann::json& fields, const std::string& pointer,
                const ReadContext& context);

} // namespace platform
